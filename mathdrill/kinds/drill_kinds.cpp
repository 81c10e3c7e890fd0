// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/kinds/drill_kinds.h"

namespace drill {

// Linear search of kDrillKinds; a kind with no row falls back to the first row instead of failing.
const DrillKindRow& KindRow(DrillKind kind) {
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.kind == kind) return k;
  }
  return kDrillKinds[0];  // every kind has its row (drill_kinds_test checks it)
}

const DrillType* TypeOfItem(std::string_view item) {
  for (const DrillType& t : kDrillTypes) {
    // Types without an item, such as the custom type, are skipped, so a null item is never
    // compared.
    if (t.item && item == t.item) return &t;
  }
  return nullptr;
}

const DrillType* TypeOfId(std::string_view id) {
  for (const DrillType& t : kDrillTypes) {
    if (id == t.id) return &t;
  }
  return nullptr;
}

const DrillType* ButtonType(const DrillKindRow& kind) {
  if (!kind.button.key || !kind.button.type) return nullptr;
  const DrillType* type = TypeOfId(kind.button.type);
  // A row naming a type of another kind yields null, as does one whose type id is not found.
  return type && type->kind == kind.kind ? type : nullptr;
}

const DrillType& DefaultType() { return kDrillTypes[0]; }

const DrillType& CustomType() {
  // The first matching row in table order wins; with none, each of these lookups returns the first
  // type.
  for (const DrillType& t : kDrillTypes) {
    if (t.kind == DrillKind::CustomOperatorFill) return t;
  }
  return DefaultType();
}

const DrillType& NotebookType() {
  for (const DrillType& t : kDrillTypes) {
    if (IsNotebookKind(t.kind)) return t;
  }
  return DefaultType();
}

const DrillType& WeakestPracticeType() {
  for (const DrillType& t : kDrillTypes) {
    // The practice type without an operation is the one for the operation the pupil knows least.
    if (IsPracticeKind(t.kind) && !t.operation) return t;
  }
  return DefaultType();
}

std::vector<history::Kind> HistoryKinds() {
  std::vector<history::Kind> kinds;
  // The third field is false only for the operator-fill types.
  for (const DrillType& t : kDrillTypes) kinds.push_back({t.id, t.label, !IsOperatorFillKind(t.kind)});
  kinds.push_back(history::kGameKind);
  return kinds;
}

}  // namespace drill
