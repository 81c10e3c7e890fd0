// SPDX-License-Identifier: GPL-3.0-or-later
// The splash window frmSplash and the start-up chain of mathdrill.
//
// While the splash loads it records the logon user name ("userln") and the Windows folder
// ("sys_root") in the settings store, for the removal program, and brings up the tips
// window or the main window by the setting "在启动时显示提示". It closes after five seconds,
// on a click or on a key.
//
// The splash is the first window on screen: its load only fills its labels and starts the
// timer tmrStart, which first fires once the splash is up. The start goes on from there:
// the two settings are recorded and the main window and the tips window are built while a
// pupil sees the splash, which then comes back on top.
#pragma once

#include <functional>
#include <string>

#include "common/form_design.h"
#include "common/settings.h"
#include "common/view.h"
#include "mathdrill/services.h"
#include "mathdrill/windows.h"

namespace pupils {
class PupilSession;
}

namespace splash {

inline constexpr const char* kSplashWindow = mathdrill::windows::kSplash;
inline constexpr const char* kSplashPicture = "splash.png";
inline constexpr int kSplashMilliseconds = 5000;
// The timer that brings up the window behind the splash, right after the splash is shown.
inline constexpr const char* kStartTimer = "tmrStart";
inline constexpr int kStartMilliseconds = 1;

// ---- the machine's facts ----

enum class RegistryRoot { LocalMachine, CurrentUser };

// Reads one string value of the system registry: true with the text when it was read,
// false with an empty text otherwise. This platform keeps no registry, so every value
// reads as missing and the start-up chain goes on to its other sources.
bool GetKeyValue(RegistryRoot root, const std::string& keyName, const std::string& valueName, std::string& value);

// The platform's own source of the logon user name: the name of the account the program
// runs under (the password database, then the USER variable); empty when neither has one.
std::string AccountUserName();

// Where the start-up chain looks; tests put their own sources here.
struct MachineSources {
  std::function<bool(RegistryRoot, const std::string&, const std::string&, std::string&)> getKeyValue = GetKeyValue;
  std::function<std::string()> accountUserName = AccountUserName;
};

struct MachineFacts {
  std::string userName;
  std::string windowsFolder;
};

// The user name: the registry's logon user name, else the account's name, else the
// network logon name, else "晨晖工作室用户". The Windows folder: the two registry
// SystemRoot values in turn, else "C:\WINDOWS".
MachineFacts ReadMachineFacts(const MachineSources& sources);

// ---- the window ----

common::FormDesign SplashDesign();

class SplashForm : public common::FormLogic {
 public:
  // With `pupils` of two or more, the window 谁来练习？ comes up as the splash closes.
  SplashForm(common::View& view, common::SettingsStore& store, MachineSources sources = {},
             pupils::PupilSession* pupils = nullptr);

  void OnLoad() override;
  void OnClick(const std::string& control, int index) override;
  bool OnKeyPress(const std::string& control, int index, int character) override;
  void OnTimer(const std::string& timer) override;

 private:
  // Records the machine's facts, shows the main window or the tips window, then the splash
  // on top of it; once only.
  void BringUpStartWindow();
  void Close();

  common::View& view_;
  common::Settings settings_;
  MachineSources sources_;
  pupils::PupilSession* pupils_ = nullptr;
  bool broughtUp_ = false;
  common::WindowRef w_{kSplashWindow};
};

void RegisterSplashWindow(common::WindowRegistry& registry, mathdrill::Services& services);

}  // namespace splash
