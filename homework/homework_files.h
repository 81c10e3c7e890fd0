// SPDX-License-Identifier: GPL-3.0-or-later
// The files a class exchanges: the assignment a teacher hands out (*.xsmzy) and the result a
// pupil hands in (*.xsmjg). Both are UTF-8 JSON with a format name and a version, so that a
// file of another program, a damaged file or one of a newer version is told apart and said
// in one sentence. Reading never trusts the file: every field is checked for its type and
// range, and a file larger than kMaxFileBytes is not read at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace homework {

inline constexpr const char* kAssignmentExtension = ".xsmzy";
inline constexpr const char* kResultExtension = ".xsmjg";
inline constexpr int kFormatVersion = 1;
inline constexpr size_t kMaxFileBytes = 1 << 20;
inline constexpr int kMaxTitleLength = 40;  // characters
inline constexpr int kMaxQuestions = 500;
inline constexpr int kMaxMinutes = 60;
inline constexpr double kMaxMinimumSpeed = 60;

struct Assignment {
  std::string id;            // unique to the assignment (NewId)
  std::string title;         // "第3周口算作业"
  std::string kind;          // the history id of the drill type it sets
  bool countMode = true;     // a number of questions; false: a time in minutes
  int target = 20;           // questions or minutes
  double minimumSpeed = 0;   // questions a minute to pass
  std::string due;           // "2026-12-20"; empty: none
  std::string resultFolder;  // where results go (an absolute path); empty: none
  std::string createdAt;     // "2026-12-13 10:00:00"
  bool operator==(const Assignment&) const = default;
};

struct AnsweredItem {
  std::string question;  // "7+8="
  std::string answer;    // what the pupil gave; empty: none
  std::string rightAnswer;
  bool right = false;
  long long millis = 0;  // from the question appearing to the answer; -1: not measured
  bool operator==(const AnsweredItem&) const = default;
};

struct HandIn {
  std::string resultId;  // 32 hexadecimal digits, unique to this result (NewId)
  std::string assignmentId;
  std::string assignmentTitle;
  std::string pupilName;  // empty for the pupil without a name
  std::string pupilClass;
  std::string startedAt, endedAt;  // "2026-12-13 10:00:00"
  std::vector<AnsweredItem> items;
  int answered = 0, right = 0;
  long long elapsedSeconds = 0;
  double speed = 0;  // questions a minute
  bool passed = false;
  std::string verdict;  // the verdict the pupil saw
  std::string programVersion;
  bool operator==(const HandIn&) const = default;
};

// What reading a file gave: the value, or why there is none, in one Chinese sentence.
template <typename T>
struct ReadResult {
  std::optional<T> value;
  std::string error;
};

// A new id of an assignment or a result: 32 hexadecimal digits from the system's random
// source.
std::string NewId();

// Why an assignment as a teacher filled it in cannot be handed out (empty: it can), given the
// kinds this program can set.
std::string CheckAssignment(const Assignment& a, const std::vector<std::string>& knownKinds);

std::string WriteAssignment(const Assignment& a);
ReadResult<Assignment> ReadAssignment(const std::string& bytes, const std::vector<std::string>& knownKinds);

std::string WriteHandIn(const HandIn& h);
ReadResult<HandIn> ReadHandIn(const std::string& bytes);

}  // namespace homework
