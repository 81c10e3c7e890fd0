// SPDX-License-Identifier: GPL-3.0-or-later
// The 奖状 window: a certificate for the pupil, for an operation whose facts are all fluent,
// shown as it will be printed (one landscape page with a border) and printed from here. The
// operation is chosen in the window's list; ShowCertificate opens it for one.
#pragma once

#include "common/form_design.h"
#include "mastery/mastery.h"
#include "mathdrill/progress/sources.h"
#include "mathdrill/windows.h"

namespace progress {

inline constexpr const char* kCertificateWindow = mathdrill::windows::kCertificate;

namespace certctl {
inline constexpr const char* kOperationLabel = "lblOperation";
inline constexpr const char* kOperation = "cboOperation";  // by mastery::kOperations
inline constexpr const char* kPaper = "picPaper";          // the certificate as it will look
inline constexpr const char* kTitle = "lblTitle";
inline constexpr const char* kGreeting = "lblGreeting";
inline constexpr const char* kPraise = "lblPraise";
inline constexpr const char* kSignature = "lblSignature";
inline constexpr const char* kDate = "lblDate";
inline constexpr const char* kNotYet = "lblNotYet";  // in place of the paper while not all fluent
inline constexpr const char* kPrint = "cmdPrint";
inline constexpr const char* kClose = "cmdClose";
}  // namespace certctl
namespace certtimer {
// Started by ShowCertificate once it has chosen the operation: its tick shows it.
inline constexpr const char* kShow = "tmrShow";
}  // namespace certtimer

common::FormDesign CertificateDesign();

class CertificateWindow : public common::FormLogic {
 public:
  CertificateWindow(common::View& view, Sources sources);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnTimer(const std::string& timer) override;

 private:
  common::Ctl C(const std::string& name) const { return common::Ctl(kCertificateWindow, name); }
  void Show();
  void Print();

  common::View& view_;
  Sources sources_;
};

// Opens the 奖状 window for `op` (the main window calls it when an exercise has made every
// fact of an operation fluent; the 掌握情况 window for an operation at 100).
void ShowCertificate(common::View& view, mastery::Operator op);

}  // namespace progress
