// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/tips/tips_windows.h"

#include <memory>

#include "mathdrill/tips/about_window.h"
#include "mathdrill/tips/tip_window.h"

namespace tips {

// Registers two windows, each with its design function and a factory that builds a fresh logic
// object for the View it is given.
void RegisterTipsWindows(common::WindowRegistry& registry, mathdrill::Services& services) {
  common::SettingsStore& store = services.store;
  common::Random& random = services.random;
  // The factories capture the store and random generator by reference, so `services` must outlive
  // every use of the registry.
  registry.Add(kTipWindow, {TipDesign, [&store, &random](common::View& view) -> std::unique_ptr<common::FormLogic> {
                              return std::make_unique<TipForm>(view, store, random);
                            }});
  registry.Add(kAboutWindow, {AboutDesign, [&store](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                return std::make_unique<AboutForm>(view, store);
                              }});
}

}  // namespace tips
