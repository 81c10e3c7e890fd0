// SPDX-License-Identifier: GPL-3.0-or-later
// The custom operator-fill dialog "Dialog": the pupil chooses all six operator-fill
// settings; "开始练习" checks the three numbers, stores the settings and hands a custom
// exercise over to the main window through the key "run" and its timer "zdytime".
#pragma once

#include <memory>
#include <string>

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/services.h"
#include "mathdrill/windows.h"

namespace operatorfill {

inline constexpr const char* kDialogWindow = mathdrill::windows::kOperatorFillDialog;
inline constexpr const char* kCustomRun = "自定义方式";
inline constexpr const char* kDialogMessageTitle = "加减运算符";
inline constexpr const char* kLargestNumberMessage = "随机产生的最大数超出范围,请输入2～9之间的数";
inline constexpr const char* kResultBoundMessage = "等式结果的最大数超出范围,请输入10～300之间的数";
inline constexpr const char* kTermCountMessage = "项目总数超出范围,请输入3～9之间的数";

// The controls of Dialog (DialogDesign declares them).
namespace dialogctl {
inline constexpr const char* kSequenceSource = "sxop";  // 序列方式
inline constexpr const char* kRandomSource = "sjop";    // 随机方式
inline constexpr const char* kSequenceFrame = "sxfr";
inline constexpr const char* kDescending = "dxop";
inline constexpr const char* kAscending = "xdop";
inline constexpr const char* kRandomFrame = "sjfr";
inline constexpr const char* kLargestNumberLabel = "sjla";
inline constexpr const char* kLargestNumber = "sjs";
inline constexpr const char* kResultBoundLabel = "jgla";
inline constexpr const char* kResultBound = "jgs";
inline constexpr const char* kCombiningFrame = "Frame3";
inline constexpr const char* kCombining = "hbop";
inline constexpr const char* kNotCombining = "bhbop";
inline constexpr const char* kTermCountLabel = "xmsla";
inline constexpr const char* kTermCount = "xms";
inline constexpr const char* kCancel = "CancelButton";
inline constexpr const char* kOk = "OKButton";  // 开始练习
}  // namespace dialogctl

common::FormDesign DialogDesign();

class OperatorFillDialog : public common::FormLogic {
 public:
  OperatorFillDialog(common::View& view, common::SettingsStore& store,
                     std::string mainWindow = mathdrill::windows::kMain);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnQueryClose() override;

 private:
  // Offers the settings of the chosen source of numbers and withholds the other's.
  void ShowSource(bool random);
  void Cancel();
  void Confirm();
  // Shows the range message, puts the default back and moves the focus to the field, or to
  // the option that enables it when the field is disabled. Returns false.
  bool Reject(const std::string& field, const char* message, const char* defaultText);
  // The text of a number field with full-width digits read as digits: it is checked and
  // stored so.
  std::string TypedNumber(const char* field) const;

  common::View& view_;
  common::Settings settings_;
  common::WindowRef w_{kDialogWindow};
  std::string mainWindow_;
};

}  // namespace operatorfill
