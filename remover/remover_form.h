// SPDX-License-Identifier: GPL-3.0-or-later
// The removal program's one window, Form1: asks whether to remove the suite; 卸载 removes
// it and reports, 取消 (or Esc) ends without touching anything.
#pragma once

#include <memory>
#include <string>

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "remover/removal.h"

namespace remover {

inline constexpr const char* kRemoverWindow = "Form1";

common::FormDesign RemoverDesign();

class RemoverForm : public common::FormLogic {
 public:
  RemoverForm(common::View& view, common::SettingsStore& store, Machine machine,
              DeleteFunction deleteFile = DeleteFromDisk, RunFunction run = RunAndWait,
              QueryFunction query = QueryOutput);

  void OnClick(const std::string& control, int index) override;

  // 卸载: removes the shortcuts, the suite's files and its launchers, reports, and ends the
  // program. A suite that a package installed is left to the package manager.
  void Remove();

 private:
  // Says how `package` is removed, and runs apt-get through pkexec when the user wants; the
  // question apt-get asks is shown to the user, who answers it.
  void LeaveToPackageManager(const std::string& package);

  common::View& view_;
  common::Settings settings_;
  Machine machine_;
  DeleteFunction deleteFile_;
  RunFunction run_;
  QueryFunction query_;
  common::WindowRef me_{kRemoverWindow};
};

}  // namespace remover
