// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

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

namespace {

// A first window that stays on top (a splash) keeps the keys while it is on screen. The
// window its load brings up behind it is activated when the window manager has mapped it,
// after the splash was activated; the first such activation is handed back to the splash.
class KeepsTheKeys : public QObject {
 public:
  explicit KeepsTheKeys(QWidget* first) : QObject(first), first_(first) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::WindowActivate || !watched->isWidgetType()) return false;
    if (static_cast<QWidget*>(watched)->window() == first_) return false;
    if (first_->isVisible()) {
      QTimer::singleShot(0, first_, [first = first_] {
        if (first->isVisible()) first->activateWindow();
      });
    }
    qApp->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  QWidget* first_;
};

}  // namespace

void ShowFirstWindow(QtView& view, const std::string& window) {
  constexpr int kWaitMs = 1000;
  view.ShowWindow(window);
  QWidget* widget = view.Widget(window);
  QWindow* handle = widget ? widget->windowHandle() : nullptr;
  if (!handle || !widget->isVisible()) return;
  if (widget->windowFlags() & Qt::WindowStaysOnTopHint) new KeepsTheKeys(widget);
  // Timers wait; the events of the window system (its map and expose) are taken.
  const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  QElapsedTimer waited;
  waited.start();
  while (!handle->isExposed() && waited.elapsed() < kWaitMs) {
    QCoreApplication::processEvents(flags);
    if (!handle->isExposed()) QThread::usleep(200);
  }
  if (handle->isExposed()) widget->repaint();
}

int RunProgram(const WindowRegistry& registry, const std::string& programTitle, const std::string& firstWindow,
               const std::function<void(View&)>& atEnd) {
  QtView view(registry, programTitle);
  ShowFirstWindow(view, firstWindow);
  const int code = QApplication::exec();
  // The event loop ends with an exit command or with the last window closed: the windows are
  // off the screen and every setting and file has been written as it changed; what the
  // program still holds open is closed now.
  if (atEnd) atEnd(view);
  // The program ends here, at once. What the toolkit would still do (delete every window,
  // hand a selection to the desktop's clipboard manager, close the session bus and the
  // accessibility bridge, unload its plug-ins) leaves nothing a pupil needs, and a desktop
  // can keep the process waiting on it long after its windows are gone.
  QGuiApplication::sync();
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace common::qt
