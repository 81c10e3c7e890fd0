// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up benchmark: the least a Qt Widgets program with the look of the
// suite's windows does before its first window is on screen. A main window with a menu bar,
// a toolbar, a status bar and Chinese captions drawn in an installed CJK face; Ctrl+Q ends it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setFont(QFont("Noto Serif CJK SC", 9));
  QMainWindow window;
  window.setWindowTitle("晨晖系列学习软件");
  QMenu* file = window.menuBar()->addMenu("练习(&L)");
  file->addAction("开始(&S)");
  QAction* quit = file->addAction("退出(&X)");
  quit->setShortcut(QKeySequence("Ctrl+Q"));
  QObject::connect(quit, &QAction::triggered, &app, &QApplication::quit);
  window.menuBar()->addMenu("加法(&A)")->addAction("20以内单项加法");
  window.menuBar()->addMenu("帮助(&H)")->addAction("关于小树苗数学");
  QToolBar* tools = window.addToolBar("工具栏");
  tools->addAction("开始");
  tools->addAction("放弃重来");
  tools->addAction(quit);
  window.statusBar()->addWidget(new QLabel("准备好了吗？"));
  window.setCentralWidget(new QLabel("小树苗数学：20以内单项加法"));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
