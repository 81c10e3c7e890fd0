// SPDX-License-Identifier: GPL-3.0-or-later
// The tips window frmTip (晨晖提示): one short tip at a time, drawn at random from the tips
// file "晨晖提示.txt" in the program folder (GBK, one tip per line, CR LF). Tips can be added
// line by line and the whole file deleted; the check box keeps the start-up setting.
#pragma once

#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/random.h"
#include "common/settings.h"
#include "common/textfile.h"
#include "common/view.h"
#include "mathdrill/windows.h"

namespace tips {

inline constexpr const char* kTipWindow = mathdrill::windows::kTips;
inline constexpr const char* kTipsFileName = "晨晖提示.txt";
inline constexpr const char* kShowTipsAtStartupKey = "在启动时显示提示";
inline constexpr int kTipMaxBytes = 54;  // 27 Chinese characters in GBK
inline constexpr const char* kTipPicture = "tip_bulb.png";
// The largest tips file read: some 18,000 tips of 27 characters. A bigger file is no tips
// file; it is not read (reading and showing it would keep the window waiting), but set aside.
inline constexpr long long kMaxTipsFileBytes = 1LL << 20;

// What the user is told about a tips file of `size` bytes that was not read; `setAsideAs` is
// the name it was moved to, empty when it stays where it is.
std::string TooBigTipsText(const std::string& path, long long size, const std::string& setAsideAs);

// The controls of frmTip (TipDesign declares them).
namespace tipctl {
inline constexpr const char* kPanel = "Picture1";  // the white page the tip stands on
inline constexpr const char* kPicture = "imgTip";
inline constexpr const char* kHeading = "Label1";  // "您知道吗..."
inline constexpr const char* kTipText = "lblTipText";
inline constexpr const char* kEntry = "qxts";  // a new tip, while adding
inline constexpr const char* kOk = "cmdOK";
inline constexpr const char* kNextTip = "cmdNextTip";
inline constexpr const char* kAdd = "qxtstj";
inline constexpr const char* kDeleteAll = "scts";
inline constexpr const char* kEndAdding = "tjwc";
inline constexpr const char* kShowAtStartup = "chkLoadTipsAtStartup";
}  // namespace tipctl

// "在启动时显示提示" read as a whole number with default 1: anything but 0 shows the tips.
bool ShowTipsAtStartup(const common::Settings& settings);

// Asking whether the main window is visible loads it first, so its Load has run.
bool MainWindowVisible(common::View& view);

// Why a typed tip cannot be written as one line of the tips file; empty when it can.
std::string TipEntryProblem(const std::string& tip);

common::FormDesign TipDesign();

class TipForm : public common::FormLogic {
 public:
  TipForm(common::View& view, common::SettingsStore& store, common::Random& random);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnKeyPress(const std::string& control, int index, int character) override;
  // Closing through the frame ends an adding phase (the file is closed) and acts as OK.
  bool OnQueryClose() override;

  // Appends the lines of `file` to the tip list and shows a random tip; false when the
  // name is empty or no such file exists. A file bigger than kMaxTipsFileBytes is not read:
  // it is set aside where the programs may change it, the user is told, and false returned.
  bool LoadTips(const std::string& file);
  void ShowRandomTip();
  void DisplayCurrentTip();

  const std::vector<std::string>& TipList() const { return tipList_; }
  int TipIndex() const { return tipIndex_; }
  bool Adding() const { return tipsFile_.IsOpen(); }

  // Browsing the tips, or adding tips to the file in the entry box.
  enum class Screen { Browsing, Adding };

 private:
  // Applies the screen's row of the window's table of screens.
  void ShowScreen(Screen screen);
  void Ok();
  void StoreStartupChoice();
  void StartAdding();
  void WriteTypedTip();
  void EndAdding();
  void DeleteAll();

  common::View& view_;
  common::Settings settings_;
  common::Random& random_;
  common::WindowRef w_{kTipWindow};
  std::vector<std::string> tipList_;
  int tipIndex_ = 0;
  common::TextFileWriter tipsFile_;
};

}  // namespace tips
