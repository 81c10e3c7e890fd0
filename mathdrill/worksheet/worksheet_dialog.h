// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet dialog scstdwj: collects the parameters of an exercise sheet, checks them,
// asks for the output file (or the printer), stores everything and hands over to the main
// window's stwjtime timer, which composes the sheet.
#pragma once

#include <memory>
#include <string>

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/services.h"
#include "mathdrill/windows.h"
#include "mathdrill/worksheet/worksheet_dialog_names.h"
#include "mathdrill/worksheet/worksheet_settings.h"

namespace worksheet {

inline constexpr const char* kDialogWindow = mathdrill::windows::kWorksheetDialog;
inline constexpr const char* kMainWindow = mathdrill::windows::kMain;
inline constexpr const char* kHandOverTimer = mathdrill::handover::kWorksheetTimer;

// The dialog as data: every control with its caption, initial text and length limit; the
// controls are named in worksheet_dialog_names.h.
common::FormDesign WorksheetDialogDesign();

class WorksheetDialog : public common::FormLogic {
 public:
  WorksheetDialog(common::View& view, common::SettingsStore& store);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  void OnChange(const std::string& control, int index) override;
  bool OnQueryClose() override;

 private:
  void ApplyTypeRules();
  void ApplyRangeRules();
  void EnableRangeParameters(int range);  // the carry boxes and the custom bound for a range
  void UpdateColumnWidthEnabling();
  void UpdateRandomParameterEnabling();
  void EnableRandomParameters(bool on);
  int SelectedType() const;
  int SelectedRange() const;  // 0, 1, 2, or -1 when none is selected
  // The range stored: by the range option, or without range options the type's own.
  std::string StoredRange() const;
  // The text of a number box with full-width digits read as digits: it is checked and
  // stored so.
  std::string TypedNumber(const std::string& box) const;
  // One check of the confirmation: false after the warning, the text put back and the focus.
  bool CheckRange(const NumberLimit& limit);
  void Confirm();
  void Cancel();

  common::View& view_;
  common::Settings settings_;
  common::WindowRef w_{kDialogWindow};
  bool printMode_ = false;
};

void RegisterWorksheetWindows(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace worksheet
