// SPDX-License-Identifier: GPL-3.0-or-later
#include "homework/hand_in.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/atomic_file.h"
#include "common/errors.h"
#include "common/paths.h"
#include "common/utf8.h"

namespace homework {

namespace {

// Character counts for the title and name parts. SafeNamePart cuts by UTF-8 character, not by
// byte.
constexpr int kTitlePart = 20;
constexpr int kNamePart = 12;
// The highest suffix SaveHandIn tries is "-1000". After that, it gives up with EEXIST.
constexpr int kMaxTries = 1000;

// "2026-12-13 10:30:00" as "20261213-103000".
std::string CompactTime(const std::string& time) {
  std::string digits;
  for (char c : time) {
    if (c >= '0' && c <= '9') digits += c;
  }
  // Only the digits are kept. Exactly 14 digits split into date and time. Anything else falls back
  // to the time text made safe and cut to 20 characters, so an empty time gives "_".
  return digits.size() == 14 ? digits.substr(0, 8) + "-" + digits.substr(8) : SafeNamePart(time, 20);
}

}  // namespace

std::string SafeNamePart(const std::string& text, int maxLength) {
  static constexpr std::string_view kUnsafe = "/\\:*?\"<>|";
  std::string out;
  // The text is walked by UTF-8 character, so a multibyte character is never split or replaced.
  // Only single-byte characters are checked against kUnsafe.
  for (const std::string& ch : common::Utf8Chars(text)) {
    const bool control = ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7f);
    const bool unsafe = ch.size() == 1 && kUnsafe.find(ch[0]) != std::string_view::npos;
    // Dots and blanks are dropped only while nothing has been kept yet: "..a.b" gives "a.b". A
    // replaced "_" counts as kept, so "?.x" gives "_.x".
    if (out.empty() && (ch == "." || ch == " ")) continue;
    out += control || unsafe ? "_" : ch;
  }
  // The cut happens after replacement, and empty output becomes "_", so the part is never empty.
  out = common::Utf8Left(out, maxLength);
  return out.empty() ? "_" : out;
}

HandIn MakeHandIn(const Assignment& a, const FinishedHomework& done, std::string resultId) {
  HandIn h;
  h.resultId = std::move(resultId);
  h.assignmentId = a.id;
  h.assignmentTitle = a.title;
  h.pupilName = done.pupilName;
  h.pupilClass = done.pupilClass;
  h.startedAt = done.startedAt;
  h.endedAt = done.endedAt;
  h.items = done.items;
  h.answered = static_cast<int>(done.items.size());
  h.right = static_cast<int>(
      std::count_if(done.items.begin(), done.items.end(), [](const AnsweredItem& i) { return i.right; }));
  // A negative elapsed time counts as 0.
  h.elapsedSeconds = std::max(0LL, done.elapsedSeconds);
  // Speed is in items per minute: 30 items in 120 seconds gives 15. With 0 seconds the speed is 0,
  // which fails any positive minimumSpeed.
  h.speed = h.elapsedSeconds > 0 ? h.answered * 60.0 / static_cast<double>(h.elapsedSeconds) : 0;
  h.passed =
      h.answered > 0 && h.right == h.answered && h.speed >= a.minimumSpeed && (!a.countMode || h.answered >= a.target);
  h.verdict = done.verdict;
  h.programVersion = done.programVersion;
  return h;
}

std::string HandInFileName(const HandIn& h) {
  // The class prefix and its "-" appear only when a class was given.
  std::string who = h.pupilClass.empty() ? "" : SafeNamePart(h.pupilClass, kNamePart) + "-";
  // Pupils without a name on several machines may end in the same second: a part of the
  // result's own id keeps their files apart.
  who += h.pupilName.empty() ? "学生" + h.resultId.substr(0, 6) : SafeNamePart(h.pupilName, kNamePart);
  return SafeNamePart(h.assignmentTitle, kTitlePart) + "-" + who + "-" + CompactTime(h.endedAt) + kResultExtension;
}

HandInPlace ChooseHandInFolder(const Assignment& a, const std::string& documentsFolder,
                               const std::function<bool(const std::string&)>& writable) {
  // Either the assignment's own folder, marked true, or the homework folder under the documents
  // folder, marked false.
  if (!a.resultFolder.empty() && writable(a.resultFolder)) return {a.resultFolder, true};
  return {common::JoinPath(documentsFolder, kHomeworkFolderName), false};
}

std::string SaveHandIn(const HandIn& h, const std::string& folder, std::string* error, bool makeFolder) {
  std::error_code ec;
  // Only create_directories sets ec. Without makeFolder, a missing folder shows up as the create
  // error below.
  if (makeFolder) std::filesystem::create_directories(folder, ec);
  if (ec) {
    *error = common::ErrorText(ec.value());
    return {};
  }
  const std::string bytes = WriteHandIn(h);
  const std::string file = HandInFileName(h);
  // The extension is stripped so the suffix goes before it: "x.xsmjg" is tried next as
  // "x-2.xsmjg".
  const std::string stem = file.substr(0, file.size() - std::strlen(kResultExtension));
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string name = n == 1 ? file : stem + "-" + std::to_string(n) + kResultExtension;
    const std::string path = common::JoinPath(folder, name);
    const int result = common::CreateFileWhole(path, bytes);
    if (result == 0) return path;
    // EEXIST means the name is taken, so the next suffix is tried. Any other error ends the
    // attempt at once.
    if (result != EEXIST) {
      *error = common::ErrorText(result);
      return {};
    }
  }
  *error = common::ErrorText(EEXIST);
  return {};
}

}  // namespace homework
