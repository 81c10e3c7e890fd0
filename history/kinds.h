// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of practice that the history records, each with a stable id (what the file
// keeps, never changed once shipped) and the Chinese label the windows and exports show.
//
// The history is shared by the suite's programs; each hands it the kinds it knows at
// start-up (SetKinds): `mathdrill` its drill types and the 24-point game, `24` the game
// alone. The game is the history's one kind of its own, since the store records games.
#pragma once

#include <string>
#include <vector>

namespace history {

struct Kind {
  const char* id;
  const char* label;
  bool arithmetic;  // its wrong answers are arithmetic questions (the notebook takes them)
};

inline constexpr const char* kGame24Kind = "game24";
// The 24-point game's row.
inline constexpr Kind kGameKind{kGame24Kind, "二十四点", false};

// The kinds of this program, in the order its windows list them. Until a program hands its
// kinds there are none: every id then shows as it is and the notebook takes nothing.
void SetKinds(std::vector<Kind> kinds);
const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& id);
// The label of an id; an id this program does not know (the other program or a newer
// version wrote it) shows as it is.
std::string KindLabel(const std::string& id);

}  // namespace history
