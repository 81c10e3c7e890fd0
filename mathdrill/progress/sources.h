// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows of a pupil's progress read: the pupil's answers, threshold, name and
// notebook of wrong questions, and today's date. The program hands them the pupil's store;
// the tests hand them fixtures.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/view.h"
#include "mastery/mastery.h"

namespace progress {

// A question of the notebook: how often it was answered wrong, when last, and in how many
// different exercises it was answered right since (it leaves the notebook at two).
struct NotebookItem {
  std::string question;  // as shown: "7+8="
  std::string rightAnswer;
  int misses = 0;
  std::string lastMissed;         // "2026-12-01 18:20:07"
  std::optional<int> rightSince;  // none where the store cannot tell
};

struct Sources {
  std::function<std::vector<mastery::Attempt>()> attempts;  // the pupil's answers, in any order
  std::function<int()> thresholdMillis;                     // the pupil's, as kept
  std::function<std::string()> pupilName;                   // empty for a pupil without one
  std::function<std::vector<NotebookItem>()> notebook;      // most recent first
  // Removes a question from the notebook; false when the store could not keep the change
  // (it may hold for this run only). None:
  // the store cannot remove one, and the window offers no removal.
  std::function<bool(const std::string& question)> removeFromNotebook;
  std::function<mastery::Day()> today;
  // Opens the program's practice-sheet designer with these questions of the notebook as a
  // sheet of their own. None: the 错题本 window offers printing only.
  std::function<void(common::View& view, const std::vector<NotebookItem>& items)> designSheet;
};

}  // namespace progress
