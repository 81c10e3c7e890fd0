// The kinds of practice that the history records, each with a stable id (what the file
// keeps, never changed once shipped) and the Chinese label the windows and exports show.
#pragma once

#include <string>
#include <vector>

namespace history {

struct Kind {
  const char* id;
  const char* label;
  bool arithmetic;   // its wrong answers are arithmetic questions (the notebook takes them)
};

// The fourteen drill types in menu order, the four operator-fill kinds, the custom one,
// the notebook drill and the 24-point game.
const std::vector<Kind>& Kinds();
const Kind* FindKind(const std::string& id);
// The label of an id; an id this version does not know (a newer program wrote it) shows as
// it is.
std::string KindLabel(const std::string& id);

inline constexpr const char* kNotebookKind = "notebook";
inline constexpr const char* kGame24Kind = "game24";

// The kind of the main window's exercise from the figures it keeps: the drill kind shown
// in its status bar, the range rule of the 100 range, and for the operator-fill kinds the
// number source (`sj`) and joining (`hb`) settings. Empty when the figures fit no kind.
std::string KindOfDrill(const std::string& drillKind, const std::string& rangeRule, const std::string& sj,
                        const std::string& hb);

}  // namespace history
