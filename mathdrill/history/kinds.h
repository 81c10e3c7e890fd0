// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of practice that the history records, each with a stable id (what the file
// keeps, never changed once shipped) and the Chinese label the windows and exports show.
// The main window's kinds are its drill types (kinds/drill_kinds.h holds their ids and
// labels); the 24-point game is the one kind of its own.
#pragma once

#include <string>
#include <vector>

#include "mathdrill/drill/drill_state.h"

namespace history {

struct Kind {
  const char* id;
  const char* label;
  bool arithmetic;   // its wrong answers are arithmetic questions (the notebook takes them)
};

// The drill types in the order of their table (the fourteen arithmetic types, the four
// operator-fill kinds, the custom one, the notebook drill), then the 24-point game.
const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& id);
// The label of an id; an id this version does not know (a newer program wrote it) shows as
// it is.
std::string KindLabel(const std::string& id);

// The notebook drill's id is that of its row in the drill types' table.
inline constexpr const char* kNotebookKind = "notebook";
inline constexpr const char* kGame24Kind = "game24";

// The kind of the main window's exercise: the id of the drill type it chose last (a toolbar
// button chooses the 20-range type of its kind).
std::string KindOfDrill(const drill::DrillState& state);

}  // namespace history
