// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt binding passes the scenarios every view passes (common/testing/view_contract.h), with
// real widgets, mouse clicks, key strokes and timers.
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QtTest/QtTest>
#include <memory>

#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/view_contract.h"

namespace common::testing {
namespace {

// One application for the whole run, made before the first scenario.
class QtApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "qt_view_contract_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    common::qt::PrepareApplication();
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const kApplication = ::testing::AddGlobalTestEnvironment(new QtApplication);

// The pupil's gestures on the screen: a mouse click on a widget that is shown (what is
// hidden cannot be clicked), a menu item chosen, a key stroke on a focused widget; a timer
// is given ten of its intervals (a stopped one a fifth of a second) to fire.
class QtHarness {
 public:
  void Open(const WindowRegistry& registry) { view_ = std::make_unique<qt::QtView>(registry, "晨晖系列学习软件"); }
  View& view() { return *view_; }

  void Click(const Ctl& c) {
    auto* widget = qobject_cast<QWidget*>(view_->Control(c));
    if (widget && widget->isVisible()) QTest::mouseClick(widget, Qt::LeftButton);
    QCoreApplication::processEvents();
  }

  // A menu item is an action of the window's menu bar, chosen as from an open menu.
  void ClickMenu(const std::string& window, const std::string& item) {
    if (auto* action = qobject_cast<QAction*>(view_->Control(Ctl(window, item)))) action->trigger();
    QCoreApplication::processEvents();
  }

  void PressKey(const Ctl& c, int keyCode) {
    auto* widget = qobject_cast<QWidget*>(view_->Control(c));
    if (!widget) return;
    widget->setFocus();
    QTest::keyClick(widget, keyCode == keys::kEnter ? Qt::Key_Return : Qt::Key_Escape);
    QCoreApplication::processEvents();
  }

  // A drag from a file manager let go over the middle of the window: Qt hands it to the
  // widget there or the nearest one above it that takes drops, first as it enters, then as
  // it is dropped if it was taken.
  void DropFiles(const std::string& window, const std::vector<std::string>& paths) {
    QWidget* top = view_->Widget(window);
    if (!top) return;
    const QPoint middle = top->rect().center();
    QWidget* target = top->childAt(middle) ? top->childAt(middle) : top;
    while (target != top && !target->acceptDrops()) target = target->parentWidget();
    QMimeData files;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    files.setUrls(urls);
    const QPoint at = target->mapFrom(top, middle);
    QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (enter.isAccepted()) {
      QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &drop);
    }
    QCoreApplication::processEvents();
  }

  void GiveTimeToFire(const std::string& window, const std::string& timer) {
    const int interval = view_->TimerInterval(window, timer);
    QTest::qWait(interval > 0 ? 10 * interval : 200);
  }

 private:
  std::unique_ptr<qt::QtView> view_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Qt, ViewContract, QtHarness);

}  // namespace
}  // namespace common::testing
