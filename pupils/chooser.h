// SPDX-License-Identifier: GPL-3.0-or-later
// The window "谁来练习？": one large button per pupil, with the pupil's picture and name, on
// an account with two or more pupils. It comes up after the splash and from the main
// window's 学生 menu, over the main window, which it disables until a pupil is chosen.
//
// A pupil is chosen with the mouse (the button or the picture), with the arrow keys and
// Enter (the pupil chosen last is ready at the start), or with the digits 1 to 9 (the first
// nine pupils, whose buttons show their digit); Esc keeps the pupil chosen last. The choice is
// handed to the main window by its hand-over timer, whose tick shows the pupil now practising.
#pragma once

#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"
#include "pupils/session.h"

namespace pupils {

// The windows the chooser and 学生管理 work with, named by the program that has them.
struct WindowPlaces {
  std::string self;           // the window's own name
  std::string mainWindow;     // disabled while it is open, enabled when it closes
  std::string handOverTimer;  // a timer of the main window, started when it closes
};

namespace chooserctl {
inline constexpr const char* kTitle = "lblTitle";
inline constexpr const char* kHint = "lblHint";
inline constexpr const char* kButton = "cmdPupil";   // cmdPupil(0), cmdPupil(1), ...
inline constexpr const char* kPicture = "imgPupil";  // imgPupil(0), ... above each button
}  // namespace chooserctl

inline constexpr const char* kChooserCaption = "谁来练习？";
// The digits that choose a pupil at once.
inline constexpr int kDigitChoices = 9;

// How the pupils are laid out: columns and the size of one pupil's cell.
struct ChooserGrid {
  int columns = 1;
  int rows = 1;
  int pictureSize = 96;
  int cellWidth = 140;
  int cellHeight = 150;
};
ChooserGrid GridFor(int pupilCount);

// The button caption of the pupil at `position` (0-based): "1 小明" for the first nine.
std::string ChooserCaption(const Pupil& pupil, int position);

common::FormDesign ChooserDesign(const std::string& window, const PupilList& list);

class ChooserForm : public common::FormLogic {
 public:
  ChooserForm(common::View& view, PupilSession& session, WindowPlaces places);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnKeyDown(const std::string& control, int index, int keyCode, int shift) override;
  bool OnQueryClose() override;

  int Selected() const { return selected_; }

 private:
  common::Ctl C(const std::string& name, int index = -1) const { return common::Ctl(places_.self, name, index); }
  void Select(int position);
  void Choose(int position);

  common::View& view_;
  PupilSession& session_;
  WindowPlaces places_;
  std::vector<int> ids_;  // the pupils in the order of their buttons
  ChooserGrid grid_;
  int selected_ = 0;
  int ready_ = 0;  // the pupil chosen last, ready at the start
  bool chosen_ = false;
};

common::WindowFactory ChooserWindowFactory(PupilSession& session, WindowPlaces places);

}  // namespace pupils
