// The end-of-exercise chime in the program folder: synthesised at build time by
// tools/chime_sound, played by the binding for the view's Beep.
#pragma once

namespace common::qt {

inline constexpr const char* kChimeFileName = "chime.wav";

}  // namespace common::qt
