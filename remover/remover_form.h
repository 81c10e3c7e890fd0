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
              DeleteFunction deleteFile = DeleteFromDisk);

  void OnClick(const std::string& control, int index) override;

  // 卸载: removes the shortcuts, the program folder's files and the launchers, reports,
  // and ends the program.
  void Remove();

 private:
  common::View& view_;
  common::Settings settings_;
  Machine machine_;
  DeleteFunction deleteFile_;
  common::WindowRef me_{kRemoverWindow};
};

}  // namespace remover
