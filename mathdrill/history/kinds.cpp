#include "mathdrill/history/kinds.h"

#include "mathdrill/drill/drill_types.h"

namespace history {

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> list;
    for (const drill::DrillType& t : drill::kDrillTypes) {
      list.push_back({t.id, t.label, !drill::IsOperatorFillKind(t.kind)});
    }
    list.push_back({kGame24Kind, "二十四点", false});
    return list;
  }();
  return kinds;
}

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

}  // namespace history
