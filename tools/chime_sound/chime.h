// SPDX-License-Identifier: GPL-3.0-or-later
// The end-of-exercise chime of the suite, synthesised at build time: three rising notes of a
// bell-like tone (C6, E6, G6), each struck softly and dying away, in under a second.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chime {

inline constexpr int kSampleRate = 22050;

// The chime as 16-bit mono samples at kSampleRate.
std::vector<std::int16_t> SynthesiseChime();

// A RIFF/WAVE file of 16-bit PCM mono samples.
std::string WaveFile(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace chime
