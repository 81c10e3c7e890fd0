// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up chain: the machine's facts, the splash window and the choice between the
// tips window and the main window.
#include "mathdrill/splash/splash.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <tuple>

#include "common/paths.h"
#include "mathdrill/testing/window_test.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

namespace splash {
namespace {

using common::Ctl;
using mathdrill::testing::MainWindowStub;

using Values = std::map<std::tuple<RegistryRoot, std::string, std::string>, std::string>;

// These are the registry roots and keys ReadMachineFacts asks for, so the case tables can name
// exact values.
const auto kHKCU = RegistryRoot::CurrentUser;
const auto kHKLM = RegistryRoot::LocalMachine;
const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
const std::string kNt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const std::string kWin = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
const std::string kNetwork = "network\\logon";

// A registry holding exactly the given values, and an account with the given name.
MachineSources Sources(Values values, std::string account) {
  MachineSources s;
  // The map is copied into the closure, so the sources outlive the arguments. A key that is
  // present with empty text still returns true, which lets a case test an empty SystemRoot.
  s.getKeyValue = [values](RegistryRoot root, const std::string& key, const std::string& name, std::string& out) {
    auto it = values.find({root, key, name});
    out = it == values.end() ? "" : it->second;
    return it != values.end();
  };
  // The account name is returned as given, even when empty, which sends the chain on to the
  // network name.
  s.accountUserName = [account] { return account; };
  return s;
}

TEST(ReadMachineFacts, FollowsTheChainDownToTheFixedFallbacks) {
  const struct {
    Values registry;
    std::string account;
    std::string user;
    std::string folder;
  } cases[] = {
      {{}, "", "晨晖工作室用户", "C:\\WINDOWS"},
      {{}, "pupil", "pupil", "C:\\WINDOWS"},
      {{{{kHKCU, kExplorer, "Logon User Name"}, "小明"}}, "pupil", "小明", "C:\\WINDOWS"},
      {{{{kHKLM, kNetwork, "username"}, "net"}}, "", "net", "C:\\WINDOWS"},
      {{{{kHKLM, kNetwork, "username"}, "net"}}, "pupil", "pupil", "C:\\WINDOWS"},
      {{{{kHKLM, kNt, "SystemRoot"}, "D:\\WINNT"}, {{kHKLM, kWin, "SystemRoot"}, "C:\\WIN98"}},
       "",
       "晨晖工作室用户",
       "D:\\WINNT"},
      {{{{kHKLM, kWin, "SystemRoot"}, "C:\\WIN98"}}, "pupil", "pupil", "C:\\WIN98"},
      {{{{kHKLM, kNt, "SystemRoot"}, ""}, {{kHKLM, kWin, "SystemRoot"}, "E:\\W"}}, "", "晨晖工作室用户", "E:\\W"},
  };
  // Each case traces one path. No registry and no account ends at both fixed fallbacks, while the
  // network name "net" loses to the account "pupil" and wins only with an empty account.
  for (const auto& c : cases) {
    const MachineFacts facts = ReadMachineFacts(Sources(c.registry, c.account));
    EXPECT_EQ(facts.userName, c.user) << c.account;
    EXPECT_EQ(facts.windowsFolder, c.folder) << c.account;
  }
}

// Uses the real sources. GetKeyValue reads nothing, so the name is the effective user's from the
// password database and the folder is the fixed fallback.
TEST(ReadMachineFacts, ThisPlatformHasNoRegistryAndNamesTheAccount) {
  std::string value = "left over";
  EXPECT_FALSE(GetKeyValue(kHKCU, kExplorer, "Logon User Name", value));
  EXPECT_EQ(value, "");
  const passwd* account = getpwuid(geteuid());
  ASSERT_NE(account, nullptr);
  EXPECT_EQ(AccountUserName(), account->pw_name);
  const MachineFacts facts = ReadMachineFacts(MachineSources{});
  EXPECT_EQ(facts.userName, account->pw_name);
  EXPECT_NE(facts.userName, "晨晖工作室用户");
  EXPECT_EQ(facts.windowsFolder, "C:\\WINDOWS");
}

// Registers the tips windows and a splash whose sources have an empty registry and the account
// "pupil", with no pupil session.
class Startup : public mathdrill::testing::WindowTest {
 protected:
  void SetUp() override {
    random_.AllowExhaust();
    tips::RegisterTipsWindows(registry_, services_);
    registry_.Add(kSplashWindow, {SplashDesign, [this](common::View& view) -> std::unique_ptr<common::FormLogic> {
                                    return std::make_unique<SplashForm>(view, store_, Sources({}, "pupil"));
                                  }});
    OpenView();
  }
  // The splash, then its start timer, which the platform fires once the splash is up.
  void Start() {
    view_->ShowWindow(kSplashWindow);
    view_->FireTimer(kSplashWindow, kStartTimer);
  }
};

TEST_F(Startup, TheSplashIsOnScreenBeforeTheWindowsBehindItAreBuilt) {
  // Each setting gets a fresh fixture through TearDown and SetUp.
  for (const char* setting : {"1", "0"}) {
    TearDown();
    SetUp();
    store_.SetSuite(tips::kShowTipsAtStartupKey, setting);
    store_.SetSuite("userln", "老用户");
    // Only ShowWindow is called here. Until the start timer fires, nothing is built behind the
    // splash and no setting is written.
    view_->ShowWindow(kSplashWindow);
    EXPECT_TRUE(view_->WindowVisible(kSplashWindow)) << setting;
    EXPECT_EQ(MainWindowStub::loads, 0) << setting;
    EXPECT_FALSE(view_->WindowLoaded(tips::kTipWindow)) << setting;
    EXPECT_EQ(view_->TimerInterval(kSplashWindow, kStartTimer), kStartMilliseconds) << setting;
    EXPECT_EQ(store_.Suite("userln"), "老用户") << setting;  // no write waits for the disk
    EXPECT_EQ(view_->Text(Ctl(kSplashWindow, "lblProductName")), "小树苗数学") << setting;

    // One firing loads the main window, writes userln, shows the chosen window and puts the splash
    // back on top.
    EXPECT_TRUE(view_->FireTimer(kSplashWindow, kStartTimer)) << setting;
    EXPECT_EQ(MainWindowStub::loads, 1) << setting;
    EXPECT_EQ(store_.Suite("userln"), "pupil") << setting;
    EXPECT_EQ(view_->WindowVisible(tips::kTipWindow), std::string(setting) == "1") << setting;
    EXPECT_EQ(view_->ShownOrder().back(), kSplashWindow) << setting;
    EXPECT_EQ(view_->TimerInterval(kSplashWindow, kStartTimer), 0) << setting;  // once only
  }
}

TEST_F(Startup, AKeyOrAClickBeforeTheStartTimerStillLoadsTheMainWindowFirst) {
  view_->ShowWindow(kSplashWindow);
  // The key arrives before the start timer has fired, so Close's BringUpStartWindow does the work.
  // With no tips setting stored, the tips window is shown last.
  view_->PressWindowKey(kSplashWindow, 'A', 'a');
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  EXPECT_EQ(MainWindowStub::loads, 1);
  EXPECT_EQ(view_->ShownOrder().back(), tips::kTipWindow);

  TearDown();
  SetUp();
  view_->ShowWindow(kSplashWindow);
  // A click takes the same path through Close.
  view_->Click(Ctl(kSplashWindow, "imgLogo"));
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  EXPECT_EQ(MainWindowStub::loads, 1);
  EXPECT_TRUE(view_->WindowVisible(tips::kTipWindow));
}

TEST_F(Startup, EveryStartRecordsTheUserAndTheWindowsFolderAndFillsTheLabels) {
  // Old values are stored first to show that each start overwrites them.
  store_.SetSuite("userln", "老用户");
  store_.SetSuite("sys_root", "X:\\");
  Start();
  EXPECT_EQ(store_.Suite("userln"), "pupil");
  EXPECT_EQ(store_.Suite("sys_root"), "C:\\WINDOWS");
  EXPECT_EQ(view_->Text(Ctl(kSplashWindow, "bt")), "晨晖系列学习软件");
  EXPECT_EQ(view_->Text(Ctl(kSplashWindow, "lblProductName")), "小树苗数学");
  EXPECT_EQ(view_->Text(Ctl(kSplashWindow, "lblVersion")), "版本 6.0.1");
  EXPECT_EQ(view_->Text(Ctl(kSplashWindow, "lblCompany")), "晨晖工作室");
  EXPECT_EQ(view_->TimerInterval(kSplashWindow, "Timer1"), 5000);
}

TEST_F(Startup, TheSettingChoosesTheTipsWindowOrTheMainWindow) {
  const struct {
    std::optional<std::string> setting;
    bool tips;
  } cases[] = {{std::nullopt, true}, {"1", true}, {"7", true}, {"0", false}, {"abc", false}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    if (c.setting) store_.SetSuite(tips::kShowTipsAtStartupKey, *c.setting);
    Start();
    const std::string label = c.setting.value_or("missing");
    EXPECT_EQ(MainWindowStub::loads, 1) << label;  // the main window is loaded either way
    EXPECT_EQ(view_->WindowVisible(tips::kTipWindow), c.tips) << label;
    EXPECT_EQ(view_->WindowVisible("Form1"), !c.tips) << label;
    EXPECT_EQ(view_->ShownOrder().back(), kSplashWindow) << label;  // the splash on top
    // The tips' OK brings the main window.
    if (c.tips) {
      view_->Click(Ctl(tips::kTipWindow, "cmdOK"));
      EXPECT_TRUE(view_->WindowVisible("Form1")) << label;
    }
  }
}

TEST_F(Startup, AnAlreadyVisibleMainWindowIsShownInsteadOfTheTips) {
  // A main window that is visible before the start beats the tips choice, so the tips window is
  // never loaded.
  view_->ShowWindow("Form1");
  Start();
  EXPECT_FALSE(view_->WindowLoaded(tips::kTipWindow));
  EXPECT_EQ(MainWindowStub::loads, 1);
}

TEST_F(Startup, TheSplashClosesAfterItsTimeOrOnAClick) {
  Start();
  EXPECT_TRUE(view_->FireTimer(kSplashWindow, "Timer1"));
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  EXPECT_TRUE(view_->WindowVisible(tips::kTipWindow));
  // Each round unloads the tips window and starts the splash again, then closes it with a click on
  // one of the three controls.
  for (const char* control : {"imgLogo", "lblProductName", "Frame1"}) {
    view_->UnloadWindow(tips::kTipWindow);
    Start();
    view_->Click(Ctl(kSplashWindow, control));
    EXPECT_FALSE(view_->WindowLoaded(kSplashWindow)) << control;
  }
}

TEST_F(Startup, AKeyClosesTheSplashAndLeavesTheChosenWindowInFront) {
  Start();
  // Cleared in the tips window meanwhile: the key brings the main window.
  store_.SetSuite(tips::kShowTipsAtStartupKey, "0");
  // The setting is read again on the key, so the main window ends in front.
  EXPECT_TRUE(view_->PressWindowKey(kSplashWindow, 'A', 'a'));
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  EXPECT_EQ(view_->ShownOrder().back(), "Form1");

  store_.SetSuite(tips::kShowTipsAtStartupKey, "1");
  Start();
  // Escape (27) counts like any other key. With tips on, the tips window ends in front.
  view_->PressWindowKey(kSplashWindow, 27, 27);
  EXPECT_FALSE(view_->WindowLoaded(kSplashWindow));
  EXPECT_EQ(view_->ShownOrder().back(), tips::kTipWindow);
}

}  // namespace
}  // namespace splash
