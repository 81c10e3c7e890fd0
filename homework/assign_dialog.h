// SPDX-License-Identifier: GPL-3.0-or-later
// 布置作业: the teacher's window for an assignment. The teacher names it, chooses the drill,
// a number of questions or a time, the speed to pass, a due date and, optionally, the
// folder where results should go (the school's shared folder); 保存作业… writes the *.xsmzy
// file where the teacher chooses, to be handed to the class.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"
#include "history/kinds.h"
#include "homework/homework_files.h"
#include "homework/homework_names.h"

namespace homework {

inline constexpr const char* kAssignTitle = "布置作业";

namespace assignctl {
inline constexpr const char* kTitleLabel = "lblTitle";
inline constexpr const char* kTitle = "txtTitle";
inline constexpr const char* kKindLabel = "lblKind";
inline constexpr const char* kKinds = "cboKind";
inline constexpr const char* kByCount = "optCount";  // 题量
inline constexpr const char* kByTime = "optTime";    // 时间
inline constexpr const char* kTarget = "txtTarget";
inline constexpr const char* kTargetUnit = "lblUnit";  // 道 or 分钟
inline constexpr const char* kSpeedLabel = "lblSpeed";
inline constexpr const char* kSpeed = "txtSpeed";
inline constexpr const char* kDueLabel = "lblDue";
inline constexpr const char* kDue = "txtDue";
inline constexpr const char* kFolderLabel = "lblFolder";
inline constexpr const char* kFolder = "txtFolder";
inline constexpr const char* kNote = "lblNote";
inline constexpr const char* kSave = "cmdSave";
inline constexpr const char* kCancel = "cmdCancel";
}  // namespace assignctl

// The kinds a teacher can set: the arithmetic and operator-fill drills of the program's
// kinds (history::Kinds), not the game, the notebook or the custom puzzle.
std::vector<history::Kind> AssignableKinds();
std::vector<std::string> AssignableKindIds();

common::FormDesign AssignDesign();

struct AssignServices {
  std::function<std::string()> today;  // "2026-12-13"
  std::function<std::string()> now;    // "2026-12-13 10:00:00"
  std::function<std::string()> newId = NewId;
};

class AssignDialog : public common::FormLogic {
 public:
  AssignDialog(common::View& view, AssignServices services);
  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;

 private:
  // The assignment as filled in; numbers that are no numbers read as 0 and are refused.
  Assignment Filled() const;
  void Save();
  void ShowUnit();

  common::View& view_;
  AssignServices services_;
  common::WindowRef w_{kAssignWindow};
};

void RegisterHomeworkWindows(common::WindowRegistry& registry, AssignServices services);

}  // namespace homework
