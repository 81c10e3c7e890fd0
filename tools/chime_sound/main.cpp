// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the end-of-exercise chime into the program folder:
//   chime_sound <program folder>
#include <cstdio>
#include <fstream>
#include <string>

#include "common/qt/chime_file.h"
#include "tools/chime_sound/chime.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: chime_sound <program folder>\n");
    return 2;
  }
  const std::string path = std::string(argv[1]) + "/" + common::qt::kChimeFileName;
  std::ofstream out(path, std::ios::binary);
  out << chime::WaveFile(chime::SynthesiseChime(), chime::kSampleRate);
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
