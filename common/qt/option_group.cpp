// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/option_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QWidget>

namespace common::qt {

namespace {

// The chosen button is the group's stop of the focus chain; the others take the focus by a
// click or the arrow keys only.
void KeepOneStop(QButtonGroup* group) {
  const QList<QAbstractButton*> buttons = group->buttons();
  QAbstractButton* stop = group->checkedButton();
  if (!stop && !buttons.isEmpty()) stop = buttons.first();
  for (QAbstractButton* b : buttons) {
    b->setFocusPolicy(b == stop ? Qt::StrongFocus : static_cast<Qt::FocusPolicy>(Qt::StrongFocus & ~Qt::TabFocus));
  }
}

}  // namespace

QButtonGroup* NewOptionGroup(QWidget* window) {
  auto* group = new QButtonGroup(window);
  group->setExclusive(true);
  QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { KeepOneStop(group); });
  return group;
}

void AddOption(QButtonGroup* group, QAbstractButton* button) {
  group->addButton(button);
  KeepOneStop(group);
}

}  // namespace common::qt
