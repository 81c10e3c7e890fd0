// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/splash/splash.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "mathdrill/tips/tip_window.h"
#include "pupils/session.h"

namespace splash {

using common::ControlDesign;
using common::ControlKind;
using common::MakeControl;

bool GetKeyValue(RegistryRoot /*root*/, const std::string& /*keyName*/, const std::string& /*valueName*/,
                 std::string& value) {
  // The text is emptied even though false is returned, so a caller that ignores the result still
  // sees no leftover text.
  value.clear();
  return false;
}

std::string AccountUserName() {
  // getpwuid_r needs caller storage for the strings it points into. The size here is fixed, and an
  // entry that needs more makes the call fail and fall through to USER below.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // Counts only when the call returns 0, an entry was found and its name is non-empty. The
  // reentrant form keeps no shared static result.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      found->pw_name[0] != '\0') {
    // The name is copied into the returned string before buffer goes out of scope, since pw_name
    // points into it.
    return found->pw_name;
  }
  // This is the fallback for a failed or nameless lookup. An unset or empty USER gives the empty
  // string.
  if (const char* user = std::getenv("USER"); user && user[0] != '\0') return user;
  return {};
}

MachineFacts ReadMachineFacts(const MachineSources& sources) {
  // Every lookup goes through this lambda. A missing getKeyValue or a false result clears the
  // text, so a source that fails but leaves text behind still counts as missing.
  auto read = [&](RegistryRoot root, const std::string& key, const std::string& name) {
    std::string value;
    if (!sources.getKeyValue || !sources.getKeyValue(root, key, name, value)) value.clear();
    return value;
  };
  MachineFacts facts;
  facts.userName =
      read(RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", "Logon User Name");
  // The account name is tried before the network logon name. With network username "net" and
  // account "pupil" the result is "pupil"; only an empty account name lets "net" through at the
  // later step.
  if (facts.userName.empty() && sources.accountUserName) facts.userName = sources.accountUserName();

  facts.windowsFolder =
      read(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot");
  // A present but empty SystemRoot counts as missing. An empty value under the NT key and "E:\W"
  // under the other key give "E:\W".
  if (facts.windowsFolder.empty()) {
    facts.windowsFolder =
        read(RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "SystemRoot");
  }
  // Reached whenever getKeyValue is GetKeyValue, since that reads nothing.
  if (facts.windowsFolder.empty()) facts.windowsFolder = "C:\\WINDOWS";

  if (facts.userName.empty()) facts.userName = read(RegistryRoot::LocalMachine, "network\\logon", "username");
  // The last fallback is kCompany plus a fixed non-empty suffix, so userName is never empty on
  // return.
  if (facts.userName.empty()) facts.userName = std::string(common::kCompany) + "用户";
  return facts;
}

common::FormDesign SplashDesign() {
  common::FormDesign d;
  d.name = kSplashWindow;
  d.caption = common::kProgramTitle;
  d.width = 480;
  d.height = 320;
  common::SetFixedDialogFrame(d, common::FrameStyle::None);
  d.stayOnTop = true;
  // Key preview is set because OnKeyPress handles only keys reported under the window's own name.
  d.keyPreview = true;
  d.icon = "xiaoshumiao.png";

  // Frame1 and imgLogo both cover the whole 480 by 320 form. The labels laid over them take their
  // own clicks, and of those only lblProductName closes the splash.
  d.controls.push_back(MakeControl("Frame1", ControlKind::Frame, {0, 0, 480, 320}));

  ControlDesign c = MakeControl("imgLogo", ControlKind::Picture, {0, 0, 480, 320}, "", "Frame1");
  c.picture = kSplashPicture;
  d.controls.push_back(c);

  // The captions over the picture; their texts are set on load.
  const struct {
    const char* name;
    common::Rect rect;
    common::Colour fore;
    common::Font font;
    common::Align align;
  } captions[] = {
      {"bt", {20, 22, 440, 30}, common::kBlue, {"幼圆", 15.75, true}, common::Align::Centre},
      {"lblProductName", {20, 58, 440, 60}, 0x1E7B1E /* leaf green */, {"隶书", 32.25, false}, common::Align::Centre},
      {"lblVersion", {20, 122, 440, 20}, 0x404040, {"宋体", 9, true}, common::Align::Centre},
      {"lblCompany", {20, 290, 440, 20}, 0xFFFFFF, {"宋体", 10.5, true}, common::Align::Right},
  };
  // Each label is parented to Frame1 and made transparent so the picture shows through. The
  // variable c is reassigned from MakeControl's fresh result on every pass.
  for (const auto& caption : captions) {
    c = MakeControl(caption.name, ControlKind::Label, caption.rect, "", "Frame1");
    c.transparent = true;
    c.fore = caption.fore;
    c.font = caption.font;
    c.align = caption.align;
    d.controls.push_back(c);
  }

  // Timer1 closes the splash after kSplashMilliseconds, which is 5000 ms.
  c = MakeControl("Timer1", ControlKind::Timer, {});
  c.timerInterval = kSplashMilliseconds;
  d.controls.push_back(c);
  // The start timer gets no interval here. OnLoad sets it to kStartMilliseconds, and
  // BringUpStartWindow sets it back to 0.
  d.controls.push_back(MakeControl(kStartTimer, ControlKind::Timer, {}));
  return d;
}

// pupils may be null, which skips the pupil chooser and the notice in Close. The store is reached
// through the Settings built over it.
SplashForm::SplashForm(common::View& view, common::SettingsStore& store, MachineSources sources,
                       pupils::PupilSession* pupils)
    : view_(view), settings_(store), sources_(std::move(sources)), pupils_(pupils) {}

void SplashForm::OnLoad() {
  // Only the four label texts are set here; lblVersion takes its text from VersionText.
  view_.SetText(w_("bt"), common::kProgramTitle);
  view_.SetText(w_("lblVersion"), common::VersionText());
  view_.SetText(w_("lblProductName"), common::kProductName);
  view_.SetText(w_("lblCompany"), common::kCompany);

  // The rest of the start (the settings, whose every write waits for the disk, and the
  // windows behind the splash) comes once the splash is on screen.
  view_.SetTimer(kSplashWindow, kStartTimer, kStartMilliseconds);
}

// Called from the start timer, a key or Close, in any order. broughtUp_ makes every call after the
// first return at once, so the settings are written and the windows shown only once per splash.
void SplashForm::BringUpStartWindow() {
  if (broughtUp_) return;
  broughtUp_ = true;
  // Zeroing the interval stops the start timer from firing again; the tests read it back as 0.
  view_.SetTimer(kSplashWindow, kStartTimer, 0);
  // Recorded at every start, so a changed user name is known to the removal program.
  const MachineFacts facts = ReadMachineFacts(sources_);
  settings_.Write(common::kUserNameKey, facts.userName);
  settings_.Write(common::kWindowsFolderKey, facts.windowsFolder);
  // The main window is loaded before the tips are shown; the tips' OK shows it.
  if (!tips::ShowTipsAtStartup(settings_) || tips::MainWindowVisible(view_)) {
    view_.ShowWindow(mathdrill::windows::kMain);
  } else {
    view_.ShowWindow(tips::kTipWindow);
  }
  // The splash is shown last so it comes back in front of whichever window was just shown.
  view_.ShowWindow(kSplashWindow);
}

void SplashForm::Close() {
  // Runs first so that a close before the start timer fired still records the facts and brings up
  // the window behind. After an earlier call it does nothing.
  BringUpStartWindow();
  view_.UnloadWindow(kSplashWindow);
  // An account with two or more pupils asks who practises, over the window brought up.
  if (pupils_ && pupils_->Several() && !view_.WindowLoaded(mathdrill::windows::kPupilChooser)) {
    view_.ShowWindow(mathdrill::windows::kPupilChooser);
  }
  if (pupils_) {
    // Shown only when the pupil book hands back a non-empty notice, as an exclamation box with an
    // OK button.
    if (const std::string notice = pupils_->Book().TakeNotice(); !notice.empty()) {
      view_.MessageBox(notice, common::Icon::Exclamation, common::Buttons::Ok, "学生名单");
    }
  }
}

void SplashForm::OnClick(const std::string& control, int /*index*/) {
  // Only these three controls close the splash on a click. The other labels and the index are
  // ignored.
  if (control == "imgLogo" || control == "lblProductName" || control == "Frame1") Close();
}

bool SplashForm::OnKeyPress(const std::string& control, int /*index*/, int /*character*/) {
  // Keys reported under any other name are left unhandled and false is returned.
  if (control != kSplashWindow) return false;
  BringUpStartWindow();
  // The setting is read again here, so a change made after the start timer fired decides which
  // window ends in front of the splash. Close's own BringUpStartWindow call is then a no-op.
  view_.ShowWindow(tips::ShowTipsAtStartup(settings_) ? tips::kTipWindow : mathdrill::windows::kMain);
  Close();
  return true;
}

void SplashForm::OnTimer(const std::string& timer) {
  // Two separate checks on distinct names. The start timer brings up the windows, and Timer1
  // closes the splash, bringing the windows up first if that has not happened yet.
  if (timer == kStartTimer) BringUpStartWindow();
  if (timer == "Timer1") Close();
}

// store is captured by reference, so the services' store must outlive the registered factory.
// pupils is copied as a pointer and may be null. MachineSources{} gives the platform's GetKeyValue
// and AccountUserName.
void RegisterSplashWindow(common::WindowRegistry& registry, mathdrill::Services& services) {
  common::SettingsStore& store = services.store;
  pupils::PupilSession* pupils = services.pupils;
  registry.Add(kSplashWindow,
               {SplashDesign, [&store, pupils](common::View& view) -> std::unique_ptr<common::FormLogic> {
                  return std::make_unique<SplashForm>(view, store, MachineSources{}, pupils);
                }});
}

}  // namespace splash
