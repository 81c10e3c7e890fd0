// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/history/kinds.h"

#include "mathdrill/drill/drill_state.h"

namespace history {

const std::vector<Kind>& Kinds() {
  // Built on the first call and never changed afterwards, so pointers from FindKind stay valid.
  // arithmetic is false for the operator-fill kinds and the 24-point game.
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> k;
    for (const drill::DrillType& t : drill::kDrillTypes) k.push_back({t.id, t.label, !drill::IsOperatorFillKind(t.kind)});
    k.push_back({kGame24Kind, "二十四点", false});
    return k;
  }();
  return kinds;
}

// Linear search; returns nullptr for an unknown id.
const Kind* FindKind(const std::string& id) {
  for (const Kind& k : Kinds()) {
    if (id == k.id) return &k;
  }
  return nullptr;
}

std::string KindLabel(const std::string& id) {
  const Kind* k = FindKind(id);
  return k ? k->label : id;
}

std::string KindOfDrill(const drill::DrillState& state) { return state.drillType->id; }

}  // namespace history
