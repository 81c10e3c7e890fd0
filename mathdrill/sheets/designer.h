// SPDX-License-Identifier: GPL-3.0-or-later
// 练习卷: opened from the main window's 生成试题 menu, which waits disabled until it closes. The
// teacher puts a practice sheet together section by section (a question form, its
// range, carry filter and count), sets its title, header fields, paper, columns and answer key,
// saves it by name, and prints one version per pupil (the account's pupils or a class list),
// each with the pupil's name, questions of its own and its own key, through the print preview.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/services.h"
#include "mathdrill/sheets/design.h"
#include "mathdrill/sheets/design_file.h"
#include "mathdrill/windows.h"

namespace sheets {

inline constexpr const char* kDesignerWindow = mathdrill::windows::kSheetDesigner;
inline constexpr const char* kDesignerTitle = "练习卷";

namespace designerctl {
// Adding a section.
inline constexpr const char* kAddFrame = "fraAdd";
inline constexpr const char* kFormLabel = "lblForm";
inline constexpr const char* kForm = "cboForm";
inline constexpr const char* kBoundLabel = "lblBound";
inline constexpr const char* kBound = "cboBound";
inline constexpr const char* kCustomBound = "txtBound";  // the bound of 其他
inline constexpr const char* kCarryLabel = "lblCarry";
inline constexpr const char* kCarry = "cboCarry";
inline constexpr const char* kCountLabel = "lblCount";
inline constexpr const char* kCount = "txtCount";
inline constexpr const char* kAdd = "cmdAdd";
inline constexpr const char* kReplace = "cmdReplace";  // the chosen section takes these settings
// The sections.
inline constexpr const char* kSectionsFrame = "fraSections";
inline constexpr const char* kSections = "grdSections";
inline constexpr const char* kChosenLabel = "lblChosen";
inline constexpr const char* kChosen = "cboChosen";  // the section the buttons below act on
inline constexpr const char* kUp = "cmdUp";
inline constexpr const char* kDown = "cmdDown";
inline constexpr const char* kRemove = "cmdRemove";
inline constexpr const char* kEdit = "cmdEdit";  // its settings into the boxes above
// The sheet's options.
inline constexpr const char* kOptionsFrame = "fraOptions";
inline constexpr const char* kTitleLabel = "lblTitle";
inline constexpr const char* kTitle = "txtTitle";
inline constexpr const char* kSubtitleLabel = "lblSubtitle";
inline constexpr const char* kSubtitle = "txtSubtitle";
inline constexpr const char* kField = "chkField";  // one per row of kHeaderFields
inline constexpr const char* kEveryPage = "chkEveryPage";
inline constexpr const char* kNoRepeat = "chkNoRepeat";
inline constexpr const char* kPaperLabel = "lblPaper";
inline constexpr const char* kPaper = "cboPaper";
inline constexpr const char* kLandscape = "chkLandscape";
inline constexpr const char* kColumnsLabel = "lblColumns";
inline constexpr const char* kColumns = "txtColumns";
inline constexpr const char* kKeyLabel = "lblKey";
inline constexpr const char* kKey = "cboKey";
// Who gets a version.
inline constexpr const char* kPupilsFrame = "fraPupils";
inline constexpr const char* kPupils = "cboPupils";
inline constexpr const char* kList = "cmdList";
inline constexpr const char* kPupilNote = "lblPupils";
// Saved designs.
inline constexpr const char* kDesignsFrame = "fraDesigns";
inline constexpr const char* kNameLabel = "lblName";
inline constexpr const char* kName = "txtName";
inline constexpr const char* kSave = "cmdSave";
inline constexpr const char* kSavedLabel = "lblSaved";
inline constexpr const char* kSaved = "cboSaved";  // choosing one opens it
inline constexpr const char* kDeleteSaved = "cmdDelete";
// The window's foot.
inline constexpr const char* kProblem = "lblProblem";
inline constexpr const char* kPrint = "cmdPrint";
inline constexpr const char* kClose = "cmdClose";
}  // namespace designerctl

// What the form list offers: every form of kForms, the arithmetic form once per drawn kind.
struct FormChoice {
  Form form;
  drill::DrillKind kind;
  std::string caption;
};
const std::vector<FormChoice>& FormChoices();

// The bound list: 10以内, 20以内, 100以内, then 其他 with its own box.
inline constexpr int kBoundChoices[] = {kBoundTen, kBoundTwenty, kBoundHundred};
inline constexpr int kCustomBoundChoice = 3;
// The carry list, in order.
inline constexpr drill::CarryRule kCarryChoices[] = {drill::CarryRule::Any, drill::CarryRule::Every,
                                                     drill::CarryRule::None};
// The key list: none, all keys after all sheets, each key after its sheet.
enum class KeyChoice { None, AtTheEnd, AfterEachSheet };
// Who gets a version: one sheet without a name, the account's pupils, a class list.
enum class PupilChoice { Nobody, AccountPupils, ClassList };

// The most versions one print makes: a large class with room to spare.
inline constexpr int kMostVersions = 100;
// A class list file larger than this is not read.
inline constexpr long long kMostClassListBytes = 64 * 1024;

// One row of the section table: "一", the section's name, "20题".
std::vector<std::string> SectionRow(int index, const Section& section);

common::FormDesign DesignerDesign();

// A sheet another window hands to this one: its title, its questions, and how many items its
// one section asks (0: one per question). The window opens with a design of that one Given
// section under that title, and the teacher goes on from there as with any design.
struct GivenSheet {
  std::string title;
  std::vector<GivenQuestion> questions;
  int count = 0;
};
// The design a given sheet opens with (the title and count brought within a design's limits).
Design DesignOfGivenSheet(const GivenSheet& sheet);

class DesignerWindow;
// What the window and those that hand it a sheet share: the sheet not yet taken, and the
// window while it is open.
struct DesignerHandover {
  std::optional<GivenSheet> pending;
  DesignerWindow* open = nullptr;
};

class DesignerWindow : public common::FormLogic {
 public:
  // `bookPath`: the file of saved designs (DesignBook::UserPath() in the program).
  DesignerWindow(common::View& view, mathdrill::Services& services, std::string bookPath,
                 std::shared_ptr<DesignerHandover> handover = nullptr);
  ~DesignerWindow() override;
  DesignerWindow(const DesignerWindow&) = delete;
  DesignerWindow& operator=(const DesignerWindow&) = delete;

  void OnLoad() override;
  // Shows the sheet handed over, if one waits, in place of the design shown (as opening a
  // saved design does); its questions are those its Given section draws from from now on.
  void TakeHandedSheet();
  void OnClick(const std::string& control, int index) override;
  bool OnQueryClose() override;

  // The design as the window holds it now, its options read from the boxes; nothing (after
  // saying why) when a box holds what a design cannot take.
  std::optional<Design> CurrentDesign();

 private:
  void FillLists();
  void ShowDesign(const Design& design);
  void ShowSections(int chosen);
  void ApplyFormRules();
  int Chosen() const;
  std::optional<Section> SectionFromBoxes();
  std::optional<int> CountFromBox();
  void ShowSectionInBoxes(const Section& section);
  void AddSection();
  void ReplaceSection();
  void MoveSection(int step);
  void RemoveSection();
  void ChoosePupils();
  void ReadClassList();
  void ShowPupilNote();
  // The names of the versions to print (empty: one version without a name); nothing, after
  // saying why, when the choice has no names.
  std::optional<std::vector<std::string>> PupilNames();
  void ShowSavedDesigns();
  void SaveDesign();
  void OpenSaved();
  void DeleteSaved();
  void Print();
  // A problem in the line above the buttons (in red); a note of what was done (in black); a
  // problem that stopped printing, told in a message box as well.
  void Tell(const std::string& problem);
  void Note(const std::string& text);
  void Refuse(const std::string& problem);

  common::View& view_;
  mathdrill::Services& services_;
  common::Settings settings_;
  common::WindowRef w_{kDesignerWindow};
  DesignBook book_;
  std::vector<Section> sections_;
  std::vector<std::string> classList_;
  std::shared_ptr<DesignerHandover> handover_;
  std::vector<GivenQuestion> given_;  // what a Given section draws from
};

// Opens the window (or brings it forward) with the sheet handed over.
using OpenDesigner = std::function<void(common::View& view, GivenSheet sheet)>;
void OpenGivenSheet(common::View& view, DesignerHandover& handover, GivenSheet sheet);

// Registers the window over the designs of `bookPath` (empty: DesignBook::UserPath()); what it
// returns opens the window with a given sheet.
OpenDesigner RegisterDesignerWindow(common::WindowRegistry& registry, mathdrill::Services& services,
                                    std::string bookPath = {});

}  // namespace sheets
