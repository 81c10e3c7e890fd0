// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/kinds.h"

#include <utility>

namespace history {
namespace {

std::vector<Kind>& Table() {
  // A function-local static that stays empty until SetKinds replaces it.
  static std::vector<Kind> kinds;
  return kinds;
}

}  // namespace

void SetKinds(std::vector<Kind> kinds) { Table() = std::move(kinds); }

const std::vector<Kind>& Kinds() { return Table(); }

const Kind* FindKind(const std::string& id) {
  for (const Kind& k : Kinds()) {
    // This is a linear search that returns the first match; the pointer refers into the table, so
    // a later SetKinds leaves it dangling.
    if (id == k.id) return &k;
  }
  return nullptr;
}

std::string KindLabel(const std::string& id) {
  const Kind* k = FindKind(id);
  return k ? k->label : id;
}

}  // namespace history
