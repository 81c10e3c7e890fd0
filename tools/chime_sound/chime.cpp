// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/chime_sound/chime.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chime {

namespace {

struct Note {
  double frequency;  // Hz
  double start;      // seconds
  double loudness;   // of full scale
};

// C6, E6 and G6, each struck a little after the other; the last rings longest.
constexpr Note kNotes[] = {{1046.50, 0.00, 0.30}, {1318.51, 0.12, 0.30}, {1567.98, 0.24, 0.34}};
constexpr double kLength = 0.85;   // seconds
constexpr double kAttack = 0.004;  // seconds to full loudness: no click at the stroke
constexpr double kDecay = 0.16;    // seconds for the tone to fall to 1/e
constexpr double kFadeOut = 0.05;  // the last seconds fade to silence
// A bell's partials: the fundamental, its octave and its twelfth, the higher dying faster.
constexpr struct {
  double ratio, weight, decayScale;
} kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.35}};

double NoteAt(const Note& note, double t) {
  const double since = t - note.start;
  if (since < 0) return 0;
  const double attack = std::min(1.0, since / kAttack);
  double sum = 0;
  for (const auto& p : kPartials) {
    sum += p.weight * std::exp(-since / (kDecay * p.decayScale)) *
           std::sin(2 * std::numbers::pi * note.frequency * p.ratio * since);
  }
  return note.loudness * attack * sum;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<std::int16_t> SynthesiseChime() {
  const int count = static_cast<int>(kLength * kSampleRate);
  std::vector<std::int16_t> samples(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double value = 0;
    for (const Note& note : kNotes) value += NoteAt(note, t);
    const double fade = std::clamp((kLength - t) / kFadeOut, 0.0, 1.0);
    value = std::clamp(value * fade, -1.0, 1.0);
    samples[static_cast<size_t>(i)] = static_cast<std::int16_t>(std::lround(value * 32767));
  }
  return samples;
}

std::string WaveFile(const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  PutLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  PutLittleEndian(out, 16, 4);  // size of the format
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, 1, 2);   // mono
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                                           // bytes per frame
  PutLittleEndian(out, 16, 2);                                          // bits per sample
  out += "data";
  PutLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : samples) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace chime
