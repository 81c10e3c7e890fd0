// SPDX-License-Identifier: GPL-3.0-or-later
// The 错题本 window: the questions of the pupil's notebook with their right answers, how often
// and when last each was answered wrong, and in how many exercises it was answered right
// since; 移出错题本 removes the selected one after asking, 打印… prints the questions as a
// practice sheet and their answers as its key, 编排成练习卷… opens them in the 练习卷 designer.
#pragma once

#include <vector>

#include "common/form_design.h"
#include "mathdrill/progress/sources.h"
#include "mathdrill/windows.h"

namespace progress {

inline constexpr const char* kNotebookWindow = mathdrill::windows::kNotebook;

namespace notebookctl {
inline constexpr const char* kNote = "lblNote";
inline constexpr const char* kTable = "grdNotebook";
inline constexpr const char* kEmpty = "lblEmpty";  // over the table while it is empty
inline constexpr const char* kRemove = "cmdRemove";
inline constexpr const char* kPrint = "cmdPrint";
inline constexpr const char* kDesign = "cmdDesign";  // the questions into 练习卷, to print from there
inline constexpr const char* kClose = "cmdClose";
}  // namespace notebookctl

common::FormDesign NotebookDesign();

class NotebookWindow : public common::FormLogic {
 public:
  NotebookWindow(common::View& view, Sources sources);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;

 private:
  common::Ctl C(const std::string& name) const { return common::Ctl(kNotebookWindow, name); }
  // Reads the notebook again and selects the row `select` (the last one when it is past it).
  void Refresh(int select);
  void RemoveSelected();
  void Print();

  common::View& view_;
  Sources sources_;
  std::vector<NotebookItem> items_;
};

}  // namespace progress
