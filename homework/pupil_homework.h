// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's side of homework: the assignment file opened, and the result handed in where
// the teacher asked, or where the pupil can bring it from when that folder cannot take it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "history/records.h"
#include "homework/hand_in.h"
#include "homework/homework_files.h"

namespace homework {

// The assignment in the file at `path`, or why it cannot be done, in one sentence
// (ReadAssignment's, or why the file could not be read).
ReadResult<Assignment> OpenAssignment(const std::string& path, const std::vector<std::string>& knownKinds);

// What the pupil is told of a file that cannot be opened: its name and why.
std::string CannotOpenText(const std::string& path, const std::string& why);

// The answers of an exercise as a result keeps them, each with its time (-1: not measured).
std::vector<AnsweredItem> ItemsOf(const std::vector<history::AnsweredQuestion>& answers);

// Where a handed-in result went and what the pupil is told of it, in one sentence.
struct Delivery {
  std::string path;      // the file written; empty: none could be
  std::string message;   // where the file is (or why there is none)
  bool asAsked = false;  // in the assignment's result folder
};

// Hands `h` in for `a`: into the assignment's result folder when this process may write
// there (`writable`), otherwise into 小树苗作业 of `documentsFolder`. When writing into the
// result folder fails all the same (a network drive unplugged while writing), the result goes
// into the documents folder instead, and the message says both.
Delivery DeliverHandIn(const Assignment& a, const HandIn& h, const std::string& documentsFolder,
                       const std::function<bool(const std::string&)>& writable);

}  // namespace homework
