// SPDX-License-Identifier: GPL-3.0-or-later
// The chime: a valid 16-bit PCM WAVE file of a short sound of three rising notes, loud enough
// to hear, never clipped, silent at both ends.
#include "tools/chime_sound/chime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

std::uint32_t Read(const std::string& data, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + static_cast<size_t>(i)]);
  return v;
}

// The strength of `frequency` in the samples from `from` to `to` seconds (Goertzel).
double Strength(const std::vector<std::int16_t>& s, double frequency, double from, double to) {
  const double w = 2 * std::numbers::pi * frequency / chime::kSampleRate;
  double a = 0, b = 0;
  for (auto i = static_cast<size_t>(from * chime::kSampleRate); i < static_cast<size_t>(to * chime::kSampleRate); ++i) {
    const double c = s[i] + 2 * std::cos(w) * a - b;
    b = a;
    a = c;
  }
  return a * a + b * b - 2 * std::cos(w) * a * b;
}

TEST(Chime, IsAPcmWaveFile) {
  const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768};
  const std::string wav = chime::WaveFile(samples, 22050);
  ASSERT_EQ(wav.size(), 44u + 10u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(Read(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Read(wav, 16, 4), 16u);  // format size
  EXPECT_EQ(Read(wav, 20, 2), 1u);   // PCM
  EXPECT_EQ(Read(wav, 22, 2), 1u);   // mono
  EXPECT_EQ(Read(wav, 24, 4), 22050u);
  EXPECT_EQ(Read(wav, 28, 4), 44100u);  // bytes per second
  EXPECT_EQ(Read(wav, 32, 2), 2u);
  EXPECT_EQ(Read(wav, 34, 2), 16u);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(Read(wav, 40, 4), 10u);
  EXPECT_EQ(Read(wav, 44 + 6, 2), 32767u);  // little-endian samples
  EXPECT_EQ(Read(wav, 44 + 8, 2), 0x8000u);
}

TEST(Chime, IsShortAudibleUnclippedAndSilentAtBothEnds) {
  const std::vector<std::int16_t> s = chime::SynthesiseChime();
  const double seconds = static_cast<double>(s.size()) / chime::kSampleRate;
  EXPECT_GT(seconds, 0.3);
  EXPECT_LT(seconds, 1.0);
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 32767 / 3);
  EXPECT_LT(peak, 32767);
  EXPECT_EQ(s.front(), 0);
  // The last 10 ms are near silence: no click when the sound stops.
  for (auto i = s.size() - chime::kSampleRate / 100; i < s.size(); ++i) EXPECT_LT(std::abs(s[i]), 328) << i;
}

TEST(Chime, PlaysThreeRisingNotes) {
  const std::vector<std::int16_t> s = chime::SynthesiseChime();
  const double notes[] = {1046.50, 1318.51, 1567.98};
  const double windows[][2] = {{0.02, 0.10}, {0.14, 0.22}, {0.26, 0.34}};
  for (int w = 0; w < 3; ++w) {
    for (int n = 0; n < 3; ++n) {
      if (n == w) continue;
      EXPECT_GT(Strength(s, notes[w], windows[w][0], windows[w][1]),
                Strength(s, notes[n], windows[w][0], windows[w][1]))
          << "window " << w << " note " << n;
    }
  }
}

}  // namespace
