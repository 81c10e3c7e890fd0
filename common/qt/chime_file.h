// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-exercise chime in the program folder: synthesised at build time by
// tools/chime_sound, played by the binding for the view's Beep.
#pragma once

namespace common::qt {

inline constexpr const char* kChimeFileName = "chime.wav";
// The module that plays it through the desktop's sound system (sound.h).
inline constexpr const char* kChimePlayerFileName = "chime_player.so";

}  // namespace common::qt
