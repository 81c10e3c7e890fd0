// The program 24: the 24-point card game in one window.
#include <QApplication>

#include "common/qt/app.h"
#include "common/random.h"
#include "game24/form1_design.h"
#include "game24/game24_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::ClockRandom random;
  common::WindowRegistry registry;
  registry.Add(game24::kForm1, game24::Form1Factory(random));
  return common::qt::RunProgram(registry, game24::kWindowTitle, game24::kForm1);
}
