// SPDX-License-Identifier: GPL-3.0-or-later
// A second program sharing the settings store, for the store's tests:
//   settings_probe put KEY VALUE   writes the suite's KEY
//   settings_probe get KEY         prints its value, or <missing>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

#include "common/qt/qt_settings.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  common::qt::QtSettingsStore store([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); });
  common::Settings settings(store);
  if (argc == 4 && std::strcmp(argv[1], "put") == 0) {
    settings.Write(argv[2], argv[3]);
    return 0;
  }
  if (argc == 3 && std::strcmp(argv[1], "get") == 0) {
    std::fputs(settings.Read(argv[2], "<missing>").c_str(), stdout);
    return 0;
  }
  return 2;
}
