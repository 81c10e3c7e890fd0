// SPDX-License-Identifier: GPL-3.0-or-later
// The window 学生管理: the pupils of the account, chosen from a list; a pupil is added with
// a name, a class and a picture, renamed, given another picture or class, or deleted.
//
// A name or class the list refuses (pupil_list.h: CheckName, CheckClassName) is answered
// with its reason and nothing is stored. A delete asks first, with 否 as the default; the
// first pupil and the pupil practising cannot be deleted, and a deleted pupil's history is
// set aside, never destroyed (pupil_book.h). The window opens beside the disabled main
// window; on closing it enables the main window and starts its hand-over timer, whose tick
// shows the pupil practising as the list now has them. Each pupil's threshold (threshold.h)
// is chosen here too, stored with 添加 and 保存修改 like the rest.
#pragma once

#include <string>
#include <vector>

#include "common/form_design.h"
#include "common/view.h"
#include "pupils/chooser.h"
#include "pupils/session.h"

namespace pupils {

namespace managerctl {
inline constexpr const char* kPupilLabel = "lblPupils";
inline constexpr const char* kPupils = "cboPupils";
inline constexpr const char* kNameLabel = "lblName";
inline constexpr const char* kName = "txtName";
inline constexpr const char* kClassLabel = "lblClass";
inline constexpr const char* kClass = "txtClass";
inline constexpr const char* kPictureLabel = "lblPicture";
inline constexpr const char* kPictures = "cboPicture";
inline constexpr const char* kPicture = "imgPicture";
inline constexpr const char* kThresholdLabel = "lblThreshold";
inline constexpr const char* kThreshold = "cboThreshold";
inline constexpr const char* kAdd = "cmdAdd";
inline constexpr const char* kSave = "cmdSave";
inline constexpr const char* kDelete = "cmdDelete";
inline constexpr const char* kClose = "cmdClose";
}  // namespace managerctl

inline constexpr const char* kManagerCaption = "学生管理";

common::FormDesign ManagerDesign(const std::string& window);

class ManagerForm : public common::FormLogic {
 public:
  ManagerForm(common::View& view, PupilSession& session, WindowPlaces places);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnQueryClose() override;

  // The id of the pupil chosen in the list.
  int ChosenId() const;

 private:
  common::Ctl C(const std::string& name, int index = -1) const { return common::Ctl(places_.self, name, index); }
  void FillList(int chooseId);
  void ShowChosen();
  void ShowPicture();
  void KeepThreshold(int id);
  void Add();
  void Save();
  void Delete();
  void Close();
  std::string ChosenPicture() const;
  bool Refused(const std::string& why);

  common::View& view_;
  PupilSession& session_;
  WindowPlaces places_;
  std::vector<int> ids_;  // per entry of the list
  bool closed_ = false;
};

common::WindowFactory ManagerWindowFactory(PupilSession& session, WindowPlaces places);

}  // namespace pupils
