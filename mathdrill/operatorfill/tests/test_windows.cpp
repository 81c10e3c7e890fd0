// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/operatorfill/tests/test_windows.h"

namespace operatorfill::testing {

using common::ControlDesign;
using common::ControlKind;
using common::TwipsToPixels;

// Each control is filled into `c` and pushed as a copy. `c = {}` resets every field before the
// next control, so the fonts, alignment and visibility of the previous one never carry over.
common::FormDesign TestMainWindowDesign() {
  common::FormDesign d;
  d.name = "Form1";
  d.caption = "晨晖系列学习软件-小树苗数学";
  d.width = 640;
  d.height = 400;
  ControlDesign c;
  c.name = "bds";
  c.kind = ControlKind::Label;
  c.rect = {80, 120, 300, 60};
  c.font = {"宋体", 42, false};
  c.align = common::Align::Right;
  d.controls.push_back(c);
  c = {};
  c.name = "Text2";
  c.kind = ControlKind::TextBox;
  c.rect = {390, 120, 90, 60};
  c.maxLength = 2;
  c.font = {"宋体", 42, false};
  d.controls.push_back(c);
  c = {};
  c.name = "tjjlat";
  c.kind = ControlKind::Label;
  c.rect = {40, 60, 560, 90};
  c.wordWrap = true;
  c.fore = common::kGreen;
  c.transparent = true;
  c.font = {"宋体", 12, false};
  c.visible = false;
  d.controls.push_back(c);
  c = {};
  c.name = "tjjlb";
  c.kind = ControlKind::Label;
  // The equation label's left edge is given in twips and converted. Its other three measures are
  // already pixels.
  c.rect = {TwipsToPixels(1200), 172, 540, 64};
  c.font = {"宋体", 36, false};
  c.transparent = true;
  c.visible = false;
  c.toolTip = "请填入运算符\"+\",\"-\"号,使等式成立";
  d.controls.push_back(c);
  // All eight boxes share the name "tjjtx" and differ only by `index`. For example, k = 0 starts
  // at 1560 twips and k = 7 starts at 1560 + 720·7 = 6600.
  for (int k = 0; k < 8; ++k) {
    c = {};
    c.name = "tjjtx";
    c.index = k;
    c.kind = ControlKind::TextBox;
    c.rect = {TwipsToPixels(1560 + 720 * k), TwipsToPixels(2880), TwipsToPixels(285), 25};
    c.maxLength = 1;
    c.align = common::Align::Centre;
    c.font = {"宋体", 18, true};
    c.back = 0x80000018;
    // Each box starts out holding "+", with room for one character.
    c.text = "+";
    c.visible = false;
    c.borderStyle = 1;
    d.controls.push_back(c);
  }
  // The timer is declared with no interval, so it does not tick until something sets one.
  c = {};
  c.name = "zdytime";
  c.kind = ControlKind::Timer;
  d.controls.push_back(c);
  return d;
}

}  // namespace operatorfill::testing
