#include "common/qt/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "common/paths.h"
#include "common/qt/data_folder.h"
#include "common/qt/support.h"

namespace common::qt {

void PrepareApplication() {
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  InstallFontSubstitutions();
  QApplication::setFont(ToQFont(Font{"宋体", 9, false}));
  // Windows close and open one another (the main window unloads for the life puzzles), so
  // the program ends through its own exit commands or when the last window is closed by
  // the user, not whenever no window happens to be on screen.
  QApplication::setQuitOnLastWindowClosed(false);
  // The user's data folder for the suite, where the files the programs change go when the
  // program folder is read-only; made only when a file is written there.
  SetUserDataFolder(UserDataLocation());
  // Qt's own dialogs (print, file) speak Chinese like the rest of the programs, where the
  // Qt translations are installed.
  static QTranslator translator;
  if (translator.load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
}

int RunProgram(const WindowRegistry& registry, const std::string& programTitle, const std::string& firstWindow) {
  QtView view(registry, programTitle);
  view.ShowWindow(firstWindow);
  return QApplication::exec();
}

}  // namespace common::qt
