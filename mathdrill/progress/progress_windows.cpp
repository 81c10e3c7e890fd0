// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/progress_windows.h"

#include "mathdrill/progress/mastery_window.h"
#include "mathdrill/progress/notebook_window.h"

namespace progress {

using namespace common;

// Each window is registered as its design function plus a factory. Each lambda captures its own
// copy of sources, so the registry does not depend on the caller's Sources outliving this call,
// and every window made gets a further copy.
void RegisterProgressWindows(WindowRegistry& registry, const Sources& sources) {
  registry.Add(kMasteryWindow, {MasteryDesign, [sources](View& view) -> std::unique_ptr<FormLogic> {
                                  return std::make_unique<MasteryWindow>(view, sources);
                                }});
  registry.Add(kNotebookWindow, {NotebookDesign, [sources](View& view) -> std::unique_ptr<FormLogic> {
                                   return std::make_unique<NotebookWindow>(view, sources);
                                 }});
  registry.Add(kCertificateWindow, {CertificateDesign, [sources](View& view) -> std::unique_ptr<FormLogic> {
                                      return std::make_unique<CertificateWindow>(view, sources);
                                    }});
}

}  // namespace progress
