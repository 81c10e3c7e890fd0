// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt binding on a small window: names, properties, key codes, boxes, timers, settings.
#include "common/qt/qt_view.h"

#include <QtTest/qtestspontaneevent.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/qt/chime_file.h"
#include "common/qt/key_repeat.h"
#include "common/qt/qt_settings.h"
#include "common/qt/sound.h"
#include "common/qt/support.h"
#include "common/qt/tests/typing.h"

using namespace common;
using common::qt::QtView;

namespace {

struct Recorder : FormLogic {
  QStringList events;
  void OnLoad() override { events << "load"; }
  void OnClick(const std::string& c, int i) override { events << QString("click %1 %2").arg(qt::Q(c)).arg(i); }
  void OnDblClick(const std::string& c, int) override { events << "dbl " + qt::Q(c); }
  bool OnKeyDown(const std::string& c, int, int code, int shift) override {
    events << QString("down %1 %2 %3").arg(qt::Q(c)).arg(code).arg(shift);
    return false;
  }
  void OnKeyUp(const std::string& c, int, int code, int shift) override {
    events << QString("up %1 %2 %3").arg(qt::Q(c)).arg(code).arg(shift);
  }
  bool OnKeyPress(const std::string& c, int, int ch) override {
    events << QString("press %1 %2").arg(qt::Q(c)).arg(ch);
    return false;
  }
  void OnTimer(const std::string& t) override { events << "timer " + qt::Q(t); }
  void OnPanelClick(const std::string& bar, const std::string& key) override {
    events << "panel " + qt::Q(bar + " " + key);
  }
  void OnButtonClick(const std::string& bar, const std::string& key) override {
    events << "tool " + qt::Q(bar + " " + key);
  }
};

Recorder* g_logic = nullptr;

FormDesign TestWindow() {
  FormDesign d;
  d.name = "Form1";
  d.caption = "测试窗口";
  d.width = 300;
  d.height = 200;
  d.defaultButton = "ok";
  d.cancelButton = "cancel";
  ControlDesign c;
  c.name = "bds";
  c.kind = ControlKind::Label;
  c.text = "7+8=";
  c.rect = {10, 10, 100, 30};
  c.font = {"宋体", 42, false};
  d.controls.push_back(c);
  c = {};
  c.name = "Text2";
  c.kind = ControlKind::TextBox;
  c.maxLength = 2;
  c.rect = {10, 50, 80, 30};
  d.controls.push_back(c);
  c = {};
  c.name = "ok";
  c.kind = ControlKind::Button;
  c.text = "确定";
  c.rect = {10, 90, 60, 25};
  d.controls.push_back(c);
  c = {};
  c.name = "cancel";
  c.kind = ControlKind::Button;
  c.text = "取消";
  c.rect = {80, 90, 60, 25};
  d.controls.push_back(c);
  c = {};
  c.name = "chk";
  c.kind = ControlKind::CheckBox;
  c.text = "勾";
  c.rect = {150, 90, 60, 25};
  d.controls.push_back(c);
  for (int i = 0; i < 3; ++i) {
    c = {};
    c.name = "tjjtx";
    c.index = i;
    c.kind = ControlKind::TextBox;
    c.maxLength = 1;
    c.rect = {10 + 30 * i, 130, 25, 25};
    d.controls.push_back(c);
  }
  c = {};
  c.name = "area";
  c.kind = ControlKind::ClickArea;
  c.rect = {200, 10, 80, 60};
  d.controls.push_back(c);
  c = {};
  c.name = "Timer2";
  c.kind = ControlKind::Timer;
  d.controls.push_back(c);
  c = {};
  c.name = "Toolbar1";
  c.kind = ControlKind::ToolBar;
  c.buttons = {
      {"xx", false, "", "关闭"}, {"", true}, {"dj", false, "A", "加法", "", "", true}, {"djj", false, "A", "减法"}};
  d.controls.push_back(c);
  c = {};
  c.name = "ztl";
  c.kind = ControlKind::StatusBar;
  c.panels = {{"ysff", "单项加法", "20以内单项加法", 100}, {"js", "00:00:00", "计时时间", 0}};
  d.controls.push_back(c);
  d.menus.push_back(MenuDesign{"xx", "休息", "", true, true, false, {{"rs", "放弃"}, {"tc", "退出(&X)", "Ctrl+Q"}}});
  d.menus.push_back(MenuDesign{"ckkj", "窗口快捷菜单", "", true, false, false, {{"ckkjks", "开始"}}});
  return d;
}

// The X key code of Enter and of the 5 key, as the platform reports them.
constexpr quint32 kEnterCode = 36;
constexpr quint32 kFiveCode = 14;

// One key event as the platform hands it to a window: spontaneous, with the key code and the
// server time of the event.
struct PlatformKey {
  QEvent::Type type;
  quint64 time;
  bool qtMarkedRepeat = false;
  Qt::Key key = Qt::Key_Return;
};

void SendPlatformKey(QWidget* window, const PlatformKey& k) {
  const bool enter = k.key == Qt::Key_Return;
  QKeyEvent e(k.type, k.key, Qt::NoModifier, enter ? kEnterCode : kFiveCode, 0, 0, enter ? "\r" : "5",
              k.qtMarkedRepeat);
  e.setTimestamp(k.time);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QCoreApplication::instance()->notify(window->windowHandle(), &e);  // sendEvent would make it the program's
}

// The X server's own record of a release, as the platform's native event filters see it,
// whether or not Qt passes the event on to a window.
void ServerRelease(quint32 code, quint32 time) {
  xcb_key_release_event_t e{};
  e.response_type = XCB_KEY_RELEASE;
  e.detail = static_cast<xcb_keycode_t>(code);
  e.time = time;
  qintptr result = 0;
  QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &e, &result);
}

using common::qt::testing::TypeText;

// Records the changes of text boxes that reach the logic.
struct ChangeRecorder : FormLogic {
  explicit ChangeRecorder(QStringList* changes) : changes_(changes) {}
  void OnChange(const std::string& c, int) override { *changes_ << qt::Q(c); }
  QStringList* changes_;
};

using Releases = qt::KeyRepeatGuard::Releases;
constexpr PlatformKey Down(quint64 time, bool marked = false) { return {QEvent::KeyPress, time, marked}; }
constexpr PlatformKey Up(quint64 time, bool marked = false) { return {QEvent::KeyRelease, time, marked}; }
// Lets the window handle everything sent so far, as a busy machine does before the press that
// belongs to a repeat's release has arrived.
constexpr PlatformKey kLater{QEvent::None, 0};

WindowRegistry Registry() {
  WindowRegistry r;
  r.Add("Form1", {TestWindow, [](View&) {
                    auto l = std::make_unique<Recorder>();
                    g_logic = l.get();
                    return l;
                  }});
  return r;
}

// Form1 on screen with the focus in Text2, where the key tests type; null when it never showed.
QWidget* ShowWithFocusInText2(QtView& view) {
  view.ShowWindow("Form1");
  QWidget* window = view.Widget("Form1");
  if (!QTest::qWaitForWindowExposed(window)) return nullptr;
  qobject_cast<QWidget*>(view.Control(Ctl("Form1", "Text2")))->setFocus();
  return window;
}

}  // namespace

Q_DECLARE_METATYPE(PlatformKey)

class QtViewTest : public QObject {
  Q_OBJECT
 private slots:
  void namesAndProperties() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QWidget* w = view.Widget("Form1");
    QVERIFY(w);
    QCOMPARE(g_logic->events, QStringList{"load"});
    for (const char* name :
         {"bds", "Text2", "ok", "tjjtx_0", "tjjtx_2", "area", "Timer2", "Toolbar1", "ztl", "rs", "tc", "ckkj"})
      QVERIFY2(w->findChild<QObject*>(name), name);
    Ctl bds("Form1", "bds");
    view.SetText(bds, "12+7=");
    QCOMPARE(view.Text(bds), std::string("12+7="));
    QCOMPARE(qobject_cast<QLabel*>(view.Control(bds))->text(), QString("12+7="));
    view.SetForeColour(bds, kGreen);
    QCOMPARE(view.ForeColour(bds), kGreen);
    QCOMPARE(qobject_cast<QWidget*>(view.Control(bds))->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    view.SetBackColour(bds, kSys3DHighlight);
    QCOMPARE(view.BackColour(bds), kSys3DHighlight);
    QCOMPARE(view.GetFont(bds), (Font{"宋体", 42, false}));
    view.SetFont(bds, Font{"黑体", 20, true});
    QCOMPARE(view.GetFont(bds), (Font{"黑体", 20, true}));
    view.SetToolTip(bds, "提示");
    QCOMPARE(view.ToolTip(bds), std::string("提示"));
    view.SetEnabled(Ctl("Form1", "rs"), false);
    QVERIFY(!view.Enabled(Ctl("Form1", "rs")));
    view.SetEnabled(Ctl("Form1", "xx"), false);
    QVERIFY(!view.Enabled(Ctl("Form1", "xx")));
    view.SetVisible(Ctl("Form1", "tjjtx", 1), false);
    QVERIFY(!view.Visible(Ctl("Form1", "tjjtx", 1)));
    view.SetValue(Ctl("Form1", "chk"), 1);
    QCOMPARE(view.Value(Ctl("Form1", "chk")), 1);
    QCOMPARE(g_logic->events.size(), 1);  // setting a value raises no Click
    // Toolbar by position (separators count) and key; status panels by position.
    QCOMPARE(view.ToolbarPosition("Form1", "Toolbar1", "djj"), 4);
    QVERIFY(view.ToolbarPressed("Form1", "Toolbar1", 3));
    view.SetToolbarPressed("Form1", "Toolbar1", 4, true);
    QVERIFY(!view.ToolbarPressed("Form1", "Toolbar1", 3));
    view.SetToolbarEnabled("Form1", "Toolbar1", 1, false);
    QVERIFY(!view.ToolbarEnabled("Form1", "Toolbar1", 1));
    view.SetToolbarToolTip("Form1", "Toolbar1", 3, "开始");
    QCOMPARE(view.ToolbarToolTip("Form1", "Toolbar1", 3), std::string("开始"));
    view.SetPanelText("Form1", "ztl", 2, "00:01:02");
    QCOMPARE(view.PanelText("Form1", "ztl", 2), std::string("00:01:02"));
    view.SetPanelBevel("Form1", "ztl", 1, Bevel::Raised);
    QCOMPARE(view.PanelBevel("Form1", "ztl", 1), Bevel::Raised);
    view.SetCaption("Form1", "晨晖系列学习软件-小树苗数学");
    QCOMPARE(w->windowTitle(), QString("晨晖系列学习软件-小树苗数学"));
    // A Chinese font renders with an installed CJK family.
    QVERIFY(qt::ResolvedFamily("宋体").contains("CJK") || qt::ResolvedFamily("宋体").contains("AR PL"));
    // The fixed-pitch Song face: digits, blanks and "=" each take half the font size.
    QFontMetricsF fixed(qt::ToQFont(Font{"新宋体", 36, false}));
    for (QChar ch : QString("0 9=+-")) QCOMPARE(fixed.horizontalAdvance(ch), fixed.horizontalAdvance(QString("0")));
    QCOMPARE(fixed.horizontalAdvance("1 2 3 4 5=15"), 12 * fixed.horizontalAdvance(QString("0")));
    QVERIFY(qAbs(fixed.horizontalAdvance(QString("0")) - 24.0) < 0.01);  // 360 twips at 36 pt
    // A text box without a border has no frame.
    Ctl box("Form1", "tjjtx", 0);
    view.SetBorderStyle(box, 0);
    QCOMPARE(view.BorderStyle(box), 0);
    QVERIFY(!qobject_cast<QLineEdit*>(view.Control(box))->hasFrame());
    view.SetBorderStyle(box, 1);
    QVERIFY(qobject_cast<QLineEdit*>(view.Control(box))->hasFrame());
  }

  void eventsReachTheLogic() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    auto* box = qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "tjjtx", 2)));
    box->setFocus();
    g_logic->events.clear();
    struct Key {
      Qt::Key key;
      Qt::KeyboardModifiers mods;
      int code;
    } table[] = {
        {Qt::Key_Return, Qt::NoModifier, 13},    {Qt::Key_Escape, Qt::NoModifier, 27},
        {Qt::Key_Backspace, Qt::NoModifier, 8},  {Qt::Key_Space, Qt::NoModifier, 32},
        {Qt::Key_5, Qt::NoModifier, 53},         {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Plus, Qt::KeypadModifier, 107}, {Qt::Key_Minus, Qt::KeypadModifier, 109},
        {Qt::Key_Equal, Qt::NoModifier, 187},    {Qt::Key_Plus, Qt::ShiftModifier, 187},
        {Qt::Key_Minus, Qt::NoModifier, 189},    {Qt::Key_Underscore, Qt::ShiftModifier, 189},
    };
    for (const Key& k : table) {
      QKeyEvent e(QEvent::KeyPress, k.key, k.mods);
      QCOMPARE(QtView::KeyCode(e), k.code);
    }
    QTest::keyClick(box, Qt::Key_Plus, Qt::ShiftModifier);
    QVERIFY(g_logic->events.contains("down tjjtx 187 1"));
    QVERIFY(g_logic->events.contains("press tjjtx 43"));
    QVERIFY(g_logic->events.contains("up tjjtx 187 1"));
    QCOMPARE(box->text(), QString("+"));

    g_logic->events.clear();
    QTest::mouseClick(qobject_cast<QWidget*>(view.Control(Ctl("Form1", "area"))), Qt::LeftButton);
    QTest::mouseDClick(qobject_cast<QWidget*>(view.Control(Ctl("Form1", "area"))), Qt::LeftButton);
    qobject_cast<QAction*>(view.Control(Ctl("Form1", "tc")))->trigger();
    auto* toolbar = view.Widget("Form1")->findChild<QAction*>("Toolbar1_djj");
    QVERIFY(toolbar);
    toolbar->trigger();
    QTest::mouseClick(view.Widget("Form1")->findChild<QLabel*>("ztl_js"), Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);  // a text box reports its Click too
    QVERIFY(g_logic->events.contains("click tjjtx 2"));
    QVERIFY(g_logic->events.contains("click area -1"));
    QVERIFY(g_logic->events.contains("dbl area"));
    QVERIFY(g_logic->events.contains("click tc -1"));
    QVERIFY(g_logic->events.contains("tool Toolbar1 djj"));
    QVERIFY(g_logic->events.contains("panel ztl js"));

    // Esc on a text box presses the cancel button.
    g_logic->events.clear();
    auto* text2 = qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "Text2")));
    text2->setFocus();
    QTest::keyClick(text2, Qt::Key_Escape);
    QTRY_VERIFY(g_logic->events.contains("click cancel -1"));

    // A timer raises its event once per interval until stopped.
    g_logic->events.clear();
    view.SetTimer("Form1", "Timer2", 20);
    QCOMPARE(view.TimerInterval("Form1", "Timer2"), 20);
    QTRY_VERIFY(g_logic->events.count("timer Timer2") >= 2);
    view.SetTimer("Form1", "Timer2", 0);
    QCOMPARE(view.TimerInterval("Form1", "Timer2"), 0);
  }

  // Enter held for a while: the pupil pressed once, so the logic sees one key down, one
  // character and one key up, and the default button is pressed once, however the platform
  // reports the repeats.
  void heldEnterActsOnce_data() {
    QTest::addColumn<int>("releases");
    QTest::addColumn<QList<PlatformKey>>("keys");
    QTest::newRow("X repeats as release and press, the press arriving late")
        << int(Releases::MayBeRepeats)
        << QList<PlatformKey>{Down(1000), Up(1500),   kLater,   Down(1500), Up(1533),   kLater,
                              kLater,     Down(1533), Up(1566), kLater,     Down(1566), Up(2000)};
    QTest::newRow("detectable auto-repeat: presses alone")
        << int(Releases::Physical) << QList<PlatformKey>{Down(1000), Down(1500), Down(1533), Down(1566), Up(2000)};
    QTest::newRow("repeats Qt recognised itself")
        << int(Releases::Physical)
        << QList<PlatformKey>{Down(1000), Up(1500, true), Down(1500, true), Up(1533, true), Down(1533, true), Up(2000)};
  }
  void heldEnterActsOnce() {
    QFETCH(int, releases);
    QFETCH(QList<PlatformKey>, keys);
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    QWidget* window = ShowWithFocusInText2(view);
    QVERIFY(window);
    qt::KeyRepeatGuard& guard = qt::KeyRepeatGuard::Install();
    guard.SetReleases(Releases(releases));
    g_logic->events.clear();
    for (const PlatformKey& k : keys) {
      if (k.type == QEvent::None) {
        QCoreApplication::processEvents();
      } else {
        SendPlatformKey(window, k);
      }
    }
    // The release held back comes a settle time later (later still on a busy machine); then
    // any duplicate gets the same time to show.
    QTRY_COMPARE_WITH_TIMEOUT(g_logic->events.count("up Text2 13 0"), 1, 5000);
    QTest::qWait(qt::KeyRepeatGuard::kSettleMs * 2);
    guard.SetReleases(Releases::Physical);
    QCOMPARE(g_logic->events.count("down Text2 13 0"), 1);
    QCOMPARE(g_logic->events.count("press Text2 13"), 1);
    QCOMPARE(g_logic->events.count("up Text2 13 0"), 1);
    QCOMPARE(g_logic->events.count("click ok -1"), 1);
  }

  // Holding a release back for a possible repeat never loses a press or reorders the keys.
  void releasesHeldBackKeepEveryPressInOrder() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    QWidget* window = ShowWithFocusInText2(view);
    QVERIFY(window);
    qt::KeyRepeatGuard& guard = qt::KeyRepeatGuard::Install();
    guard.SetReleases(Releases::MayBeRepeats);
    g_logic->events.clear();
    // Enter released, then 5 typed at once: the release of Enter comes first.
    SendPlatformKey(window, Down(3000));
    SendPlatformKey(window, Up(3080));
    SendPlatformKey(window, {QEvent::KeyPress, 3100, false, Qt::Key_5});
    SendPlatformKey(window, {QEvent::KeyRelease, 3150, false, Qt::Key_5});
    QTRY_COMPARE_WITH_TIMEOUT(g_logic->events.filter(QRegularExpression("^up Text2")).size(), 2, 5000);
    QTest::qWait(qt::KeyRepeatGuard::kSettleMs * 2);
    const QStringList keysOnly = g_logic->events.filter(QRegularExpression("^(down|up) Text2"));
    QCOMPARE(keysOnly, (QStringList{"down Text2 13 0", "up Text2 13 0", "down Text2 53 0", "up Text2 53 0"}));
    // Two quick presses of Enter are two presses.
    g_logic->events.clear();
    for (quint64 t : {4000, 4200}) {
      SendPlatformKey(window, Down(t));
      SendPlatformKey(window, Up(t + 60));
    }
    QTRY_COMPARE_WITH_TIMEOUT(g_logic->events.count("up Text2 13 0"), 2, 5000);
    QTest::qWait(qt::KeyRepeatGuard::kSettleMs * 2);
    guard.SetReleases(Releases::Physical);
    QCOMPARE(g_logic->events.count("up Text2 13 0"), 2);
    QCOMPARE(g_logic->events.count("click ok -1"), 2);
  }

  // Enter pressed in a window that then closes: its release goes to no window that Qt knows,
  // or to no window of the program at all; the next press is a press all the same.
  void releaseLostWithItsWindowEndsTheHold() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    QWidget* window = ShowWithFocusInText2(view);
    QVERIFY(window);
    g_logic->events.clear();
    SendPlatformKey(window, Down(6000));
    ServerRelease(kEnterCode, 6090);
    SendPlatformKey(window, Down(7000));
    SendPlatformKey(window, Up(7090));
    QCOMPARE(g_logic->events.count("click ok -1"), 2);
    // A release that reached the program in no way at all (the server sent it where the focus
    // went): a press long after the last one, later than any repeat could come, is a press.
    SendPlatformKey(window, Down(8000));
    SendPlatformKey(window,
                    Down(8000 + qt::KeyRepeatGuard::kDefaultRepeatDelayMs + qt::KeyRepeatGuard::kRepeatSlackMs + 500));
    QCOMPARE(g_logic->events.count("click ok -1"), 4);
    SendPlatformKey(window, Up(9000));
  }

  // A message box that opens while Enter is held stays open until Enter is pressed again.
  void messageBoxIsNotAnsweredByAHeldKey() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    QWidget* window = ShowWithFocusInText2(view);
    QVERIFY(window);
    SendPlatformKey(window, Down(12000));
    bool openAfterRepeats = false;
    QTimer::singleShot(50, [&] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      for (quint64 t : {12500, 12533, 12566}) SendPlatformKey(box, Down(t));
      SendPlatformKey(box, Up(12600));
      openAfterRepeats = QApplication::activeModalWidget() == box;
      SendPlatformKey(box, Down(12900));
      SendPlatformKey(box, Up(12950));
    });
    QTimer::singleShot(3000, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    view.MessageBox("本次练习结束", Icon::Information, Buttons::Ok);
    QVERIFY(openAfterRepeats);
  }

  void messageBoxShowsTextTitleAndIcon() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QString seenText, seenTitle;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seenText = box->text();
      seenTitle = box->windowTitle();
      seenIcon = box->icon();
      for (QAbstractButton* b : box->buttons())
        if (b->text().startsWith("是")) b->click();
    });
    Answer a = view.MessageBox("是否查看分析做错的题目？", Icon::Question, Buttons::YesNo, "分析错题");
    QCOMPARE(a, Answer::Yes);
    QCOMPARE(seenText, QString("是否查看分析做错的题目？"));
    QCOMPARE(seenTitle, QString("分析错题"));
    QCOMPARE(seenIcon, QMessageBox::Question);
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      seenTitle = box->windowTitle();
      seenIcon = box->icon();
      box->buttons().first()->click();
    });
    view.MessageBox("不要轻易放弃练习哟！", Icon::Exclamation, Buttons::Ok);
    QCOMPARE(seenTitle, QString("晨晖系列学习软件"));  // no title: the program title
    QCOMPARE(seenIcon, QMessageBox::Warning);
  }

  // Enter presses the default button: Yes on a question, No on one whose Yes destroys
  // something for good.
  void enterPressesTheDefaultButton_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("defaultText");
    QTest::newRow("YesNo") << static_cast<int>(Buttons::YesNo) << static_cast<int>(Answer::Yes) << "是(&Y)";
    QTest::newRow("YesNoDefaultNo") << static_cast<int>(Buttons::YesNoDefaultNo) << static_cast<int>(Answer::No)
                                    << "否(&N)";
    QTest::newRow("OkCancel") << static_cast<int>(Buttons::OkCancel) << static_cast<int>(Answer::Ok) << "确定";
  }
  void enterPressesTheDefaultButton() {
    QFETCH(int, buttons);
    QFETCH(int, answer);
    QFETCH(QString, defaultText);
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QString seenDefault;
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      if (box->defaultButton()) seenDefault = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    const Answer a = view.MessageBox("真的要清除吗？", Icon::Question, static_cast<Buttons>(buttons), "清除");
    QCOMPARE(seenDefault, defaultText);
    QCOMPARE(static_cast<int>(a), answer);
  }

  // The save dialog opens in the user's documents folder, and a name typed without an
  // extension is saved with the extension of the file type shown.
  void saveDialogExtensionFollowsTheTypeShown_data() {
    QTest::addColumn<int>("typeDowns");  // the pupil's moves down the list of file types
    QTest::addColumn<QString>("suffix");
    QTest::newRow("文本文档 (*.txt), shown first") << 0 << ".txt";
    QTest::newRow("Word文档 (*.doc)") << 1 << ".doc";
    QTest::newRow("所有文件 (*): the default extension") << 2 << ".doc";
  }
  void saveDialogExtensionFollowsTheTypeShown() {
    QFETCH(int, typeDowns);
    QFETCH(QString, suffix);
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath("Documents"));
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QString openedIn;
    QTimer::singleShot(100, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      openedIn = dialog->directory().absolutePath();
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      for (int i = 0; i < typeDowns; ++i) QTest::keyClick(types, Qt::Key_Down);
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      name->setFocus();
      name->selectAll();
      QTest::keyClicks(name, "abc");
      QTest::keyClick(name, Qt::Key_Return);
    });
    QTimer::singleShot(5000, [] {
      if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    SaveDialogOptions options;
    options.title = "输出文件为";
    options.filter = "文本文档|*.txt|Word文档|*.doc|所有文件|*.*";
    options.fileName = "小树苗数学《单项加法》试题";
    options.defaultExt = "doc";
    const std::optional<std::string> chosen = view.SaveFileDialog(options);
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
    QVERIFY(chosen);
    QCOMPARE(QFileInfo(qt::Q(*chosen)).fileName(), "abc" + suffix);
    QCOMPARE(openedIn, QDir(home.path() + "/Documents").absolutePath());
    QCOMPARE(QFileInfo(qt::Q(*chosen)).absolutePath(), openedIn);
  }

  void unloadFromOwnHandlerIsSafe() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    view.UnloadWindow("Form1");
    QVERIFY(!view.WindowLoaded("Form1"));
    view.ShowWindow("Form1");  // loaded afresh
    QVERIFY(view.WindowVisible("Form1"));
    QCOMPARE(g_logic->events, QStringList{"load"});
  }

  // A window without a default button gets one (and loses it) without complaints about a
  // control that has no name.
  void defaultButtonComesAndGoes() {
    QTest::failOnWarning(QRegularExpression("has no control"));
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    auto* ok = qobject_cast<QPushButton*>(view.Control(Ctl("Form1", "ok")));
    QVERIFY(ok && ok->isDefault());
    view.SetDefaultButton("Form1", "");
    QVERIFY(!ok->isDefault());
    QCOMPARE(view.DefaultButton("Form1"), std::string());
    view.SetDefaultButton("Form1", "");
    view.SetDefaultButton("Form1", "ok");
    QVERIFY(ok->isDefault());
    QCOMPARE(view.DefaultButton("Form1"), std::string("ok"));
  }

  void carriageReturnsAndFixedPitch() {
    WindowRegistry reg;
    reg.Add("Cr", {[] {
                     FormDesign d;
                     d.name = "Cr";
                     ControlDesign c;
                     c.name = "ct";
                     c.kind = ControlKind::Label;
                     c.rect = {0, 0, 200, 60};
                     d.controls.push_back(c);
                     return d;
                   },
                   nullptr});
    QtView view(reg, "晨晖系列学习软件");
    view.LoadWindow("Cr");
    // A carriage return breaks a caption's line; the text reads back unchanged.
    Ctl ct("Cr", "ct");
    view.SetText(ct, "7+8=14错！\r正确答案是:15");
    QCOMPARE(view.Text(ct), std::string("7+8=14错！\r正确答案是:15"));
    QCOMPARE(qobject_cast<QLabel*>(view.Control(ct))->text(), QString("7+8=14错！\n正确答案是:15"));
    // 新宋体 keeps every half-width character half an em wide.
    QFontMetricsF m(qt::ToQFont(Font{"新宋体", 36, false}));
    QCOMPARE(m.horizontalAdvance(' '), m.horizontalAdvance('1'));
    QCOMPARE(m.horizontalAdvance('='), m.horizontalAdvance('1'));
    QCOMPARE(m.horizontalAdvance(QString("速")), 2 * m.horizontalAdvance('1'));
  }

  // A tip typed without blanks is wider than its label: its lines break where the label ends
  // instead of running off the edge.
  void wordWrappedCaptionsBreakLongWords() {
    WindowRegistry reg;
    reg.Add("tip", {[] {
                      FormDesign d;
                      d.name = "tip";
                      ControlDesign c;
                      c.name = "lblTipText";
                      c.kind = ControlKind::Label;
                      c.wordWrap = true;
                      c.back = kWhite;
                      c.fore = kBlack;
                      c.font = {"华文新魏", 21.75, false};
                      c.rect = {0, 0, 362, 156};
                      d.controls.push_back(c);
                      return d;
                    },
                    nullptr});
    QtView view(reg, "晨晖系列学习软件");
    view.LoadWindow("tip");
    const std::string tip = "Practice_every_day:2+3=5,5+5=10,10+10=20,20+20=40,ok!!";
    QCOMPARE(tip.size(), size_t{54});
    view.SetText(Ctl("tip", "lblTipText"), tip);
    auto* label = qobject_cast<QWidget*>(view.Control(Ctl("tip", "lblTipText")));
    const QImage image = label->grab().toImage();
    // Bands of rows with ink are the lines of text; the ink stays clear of the right edge.
    int lines = 0, rightmost = -1;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
      bool ink = false;
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) {
          ink = true;
          rightmost = std::max(rightmost, x);
        }
      }
      if (ink && !inLine) ++lines;
      inLine = ink;
    }
    QVERIFY2(lines >= 2, qPrintable(QString("lines: %1").arg(lines)));
    QVERIFY(rightmost < image.width() - 2);
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
  }

  void declaredPicturesAreShown() {
    QTemporaryDir dir;
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.path() + "/bg.png";
    QVERIFY(image.save(path));
    WindowRegistry reg;
    reg.Add("pic", {[path] {
                      FormDesign d;
                      d.name = "pic";
                      ControlDesign c;
                      c.name = "Image1";
                      c.kind = ControlKind::Picture;
                      c.picture = qt::S(path);
                      c.rect = {0, 0, 40, 30};
                      d.controls.push_back(c);
                      c = {};
                      c.name = "none";
                      c.kind = ControlKind::Picture;
                      c.picture = "no-such-picture.png";
                      d.controls.push_back(c);
                      return d;
                    },
                    nullptr});
    QtView view(reg, "晨晖系列学习软件");
    view.LoadWindow("pic");
    auto* label = qobject_cast<QLabel*>(view.Control(Ctl("pic", "Image1")));
    QVERIFY(label);
    QCOMPARE(label->pixmap().size(), QSize(8, 6));
    QCOMPARE(view.Picture(Ctl("pic", "Image1")), qt::S(path));
    QVERIFY(qobject_cast<QLabel*>(view.Control(Ctl("pic", "none")))->pixmap().isNull());
  }

  // A limit in GBK bytes counts a Chinese character as two; a character that runs past a
  // box's limit is taken back and reaches no handler. So in a single-line box limited in
  // bytes and in a multi-line box limited in characters, and again once the window is
  // loaded afresh.
  void limitedBoxesTakeBackWhatRunsPastTheLimit() {
    QStringList changes;
    WindowRegistry reg;
    reg.Add("limits", {[] {
                         FormDesign d;
                         d.name = "limits";
                         ControlDesign c = MakeControl("bytes", ControlKind::TextBox, {0, 0, 120, 24});
                         c.maxLength = 4;
                         c.maxLengthInBytes = true;
                         d.controls.push_back(c);
                         c = MakeControl("chars", ControlKind::MultiLineText, {0, 30, 120, 60});
                         c.maxLength = 3;
                         d.controls.push_back(c);
                         return d;
                       },
                       [&changes](View&) { return std::make_unique<ChangeRecorder>(&changes); }});
    QtView view(reg, "晨晖系列学习软件");
    for (int load = 1; load <= 2; ++load) {
      view.LoadWindow("limits");
      changes.clear();
      auto* bytes = qobject_cast<QLineEdit*>(view.Control(Ctl("limits", "bytes")));
      TypeText(bytes, QString("a算b") + QChar(0x6570));
      QCOMPARE(bytes->text(), QString("a算b"));
      QCOMPARE(changes, (QStringList{"bytes", "bytes", "bytes"}));
      auto* chars = qobject_cast<QPlainTextEdit*>(view.Control(Ctl("limits", "chars")));
      changes.clear();
      TypeText(chars, QString("算术题目"));
      QCOMPARE(chars->toPlainText(), QString("算术题"));
      QCOMPARE(changes, (QStringList{"chars", "chars", "chars"}));
      view.UnloadWindow("limits");
    }
  }

  // What a control without a caption or a widget is given reads back as given: the text of a
  // click area, the Enabled of a timer.
  void controlsWithoutAWidgetOfTheirOwnKeepWhatTheyAreGiven() {
    WindowRegistry reg = Registry();
    QtView view(reg, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    view.SetText(Ctl("Form1", "area"), "点这里");
    QCOMPARE(view.Text(Ctl("Form1", "area")), std::string("点这里"));
    for (bool on : {true, false, true}) {
      view.SetEnabled(Ctl("Form1", "Timer2"), on);
      QCOMPARE(view.Enabled(Ctl("Form1", "Timer2")), on);
    }
  }

  void settingsAreSharedAndSurviveCorruption() {
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    qt::QtSettingsStore a, b;
    Settings sa(a), sb(b);
    QCOMPARE(sb.Read("在启动时显示提示", "1"), std::string("1"));
    sa.Write("在启动时显示提示", "0");
    sa.Write("run", "");
    sa.Write("sys_root", "C:\\WINDOWS");
    QCOMPARE(sb.Read("在启动时显示提示", "1"), std::string("0"));
    QCOMPARE(sb.Read("run", "1"), std::string(""));
    QCOMPARE(sb.Read("sys_root"), std::string("C:\\WINDOWS"));
    // A corrupt file reads as missing keys and does not crash.
    QFile f(dir.path() + "/晨晖工作室/晨晖工作室.ini");
    QVERIFY(f.exists());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe[[[=\n\0garbage");
    f.close();
    QCOMPARE(sb.Read("userln", "默认"), std::string("默认"));
  }

  void labelsSizedToTheirTextAndGreyWhenDisabled() {
    WindowRegistry reg;
    reg.Add("sized", {[] {
                        FormDesign d;
                        d.name = "sized";
                        ControlDesign c;
                        c.name = "clock";
                        c.kind = ControlKind::Label;
                        c.text = "00:00";
                        c.autoSize = true;
                        c.borderStyle = 1;
                        c.font = {"宋体", 18, false};
                        c.rect = {100, 40, 20, 10};
                        d.controls.push_back(c);
                        c = {};
                        c.name = "fixed";
                        c.kind = ControlKind::Label;
                        c.text = "00:00";
                        c.rect = {10, 80, 20, 10};
                        d.controls.push_back(c);
                        c = {};
                        c.name = "edge";
                        c.kind = ControlKind::Label;
                        c.text = "00:00";
                        c.autoSize = true;
                        c.font = {"宋体", 18, false};
                        c.rect = {380, 10, 10, 10};
                        d.controls.push_back(c);
                        c = {};
                        c.name = "go";
                        c.kind = ControlKind::Button;
                        c.text = "+";
                        c.fore = kBlue;
                        c.rect = {10, 100, 40, 40};
                        d.controls.push_back(c);
                        return d;
                      },
                      nullptr});
    QtView view(reg, "晨晖系列学习软件");
    view.LoadWindow("sized");
    auto* clock = qobject_cast<QLabel*>(view.Control(Ctl("sized", "clock")));
    QVERIFY(clock->width() > 20 && clock->height() > 10);
    QCOMPARE(clock->pos(), QPoint(100, 40));
    QVERIFY(clock->width() >= clock->fontMetrics().horizontalAdvance("00:00"));
    const int narrow = clock->width();
    view.SetText(Ctl("sized", "clock"), "00:00:00:00");
    QVERIFY(clock->width() > narrow);
    view.SetFont(Ctl("sized", "clock"), Font{"宋体", 9, false});
    QVERIFY(clock->height() < 24);
    QCOMPARE(clock->pos(), QPoint(100, 40));
    QCOMPARE(qobject_cast<QLabel*>(view.Control(Ctl("sized", "fixed")))->size(), QSize(20, 10));
    // Near the window's right edge a wider text grows to the left instead of being cut off,
    // and goes back to its place when the text fits there again.
    auto* edge = qobject_cast<QLabel*>(view.Control(Ctl("sized", "edge")));
    QVERIFY(edge->x() < 380);
    QCOMPARE(edge->x() + edge->width(), 400);
    view.SetText(Ctl("sized", "edge"), "0");
    QCOMPARE(edge->x(), 380);

    // A disabled control shows the platform's disabled text, whatever its own colour.
    auto* go = qobject_cast<QWidget*>(view.Control(Ctl("sized", "go")));
    QCOMPARE(go->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 255));
    QCOMPARE(go->palette().color(QPalette::Disabled, QPalette::ButtonText),
             QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    view.SetForeColour(Ctl("sized", "go"), kRed);
    QCOMPARE(go->palette().color(QPalette::Inactive, QPalette::ButtonText), QColor(255, 0, 0));
    QVERIFY(go->palette().color(QPalette::Disabled, QPalette::ButtonText) != QColor(255, 0, 0));
  }

  // Beep plays the suite's chime where the desktop has a sound device; elsewhere, or without
  // the chime file, the chime declines and the X bell rings instead.
  void beepPlaysTheChimeWhereThereIsSound() {
    const QString player = QString(SUITE_PROGRAM_DIR) + "/" + qt::kChimePlayerFileName;
    qt::Chime missing("/no/such/folder/chime.wav", player);
    QVERIFY(!missing.Play());
    // The chime the build wrote reads as 16-bit PCM; other files are refused.
    const QString path = QString(SUITE_PROGRAM_DIR) + "/" + qt::kChimeFileName;
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    qt::WaveFormat format;
    QByteArray samples;
    QVERIFY(qt::Chime::ReadWave(wave, &format, &samples));
    QCOMPARE(format.bits, 16);
    QCOMPARE(format.channels, 1);
    QCOMPARE(format.sampleRate, 22050);
    QCOMPARE(samples.size(), wave.size() - 44);
    QByteArray notPcm = wave;
    notPcm[20] = 3;  // floating-point samples
    QVERIFY(!qt::Chime::ReadWave(notPcm, &format, &samples));
    QVERIFY(!qt::Chime::ReadWave("RIFF....WAVEjunk", &format, &samples));
    // The player module loads and offers its sink; without it the chime declines too (and the
    // bell rings).
    QLibrary module(player);
    QVERIFY2(module.load(), qPrintable(module.errorString()));
    QVERIFY(module.resolve(qt::kMakeChimeSinkSymbol) != nullptr);
    qt::Chime withoutPlayer(path, "/no/such/folder/chime_player.so");
    QVERIFY(!withoutPlayer.Play());
    QVERIFY(!withoutPlayer.SoundDevicePresent());
    qt::Chime chime(path, player);
    const bool sound = chime.SoundDevicePresent();
    QCOMPARE(chime.Play(), sound);
    if (!sound) QSKIP("no sound device here: the X bell rings instead");
    QTRY_VERIFY(chime.Playing());
  }

  void qtDialogsSpeakChinese() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + "/qtbase_zh_CN.qm")) QSKIP("the Qt translations are not installed");
    QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QString("Look in:"));
    QVERIFY(QCoreApplication::translate("QPrintDialog", "Print") != QString("Print"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  QtViewTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "qt_view_test.moc"
