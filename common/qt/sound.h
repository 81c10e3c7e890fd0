// SPDX-License-Identifier: GPL-3.0-or-later
// The system beep of the view: the suite's own chime through the desktop's sound system (the
// X bell, which Qt's beep rings, is off on most Linux desktops), and the bell where the chime
// cannot be played: no sound device, no readable chime file, or no chime player.
//
// The part that talks to the sound system lives in the module chime_player.so in the program
// folder (Qt Multimedia and the libraries of the sound system behind it), loaded on the first
// beep: linked into the programs, Qt Multimedia and its two dozen libraries would be loaded
// at every start before the first window.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QLibrary>
#include <QObject>
#include <QString>
#include <memory>

namespace common::qt {

// The format of PCM samples.
struct WaveFormat {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;  // 8 (unsigned) or 16 (signed)
};

// Plays samples on the desktop's default output device; made by the chime player module.
class ChimeSink {
 public:
  virtual ~ChimeSink() = default;
  // Starts the samples without waiting for them; false when the device cannot play them.
  virtual bool Start(const WaveFormat& format, const QByteArray& samples) = 0;
  virtual bool Playing() const = 0;
};

// What the module exports, by these C names: a new sink, or null when the desktop's sound
// system has no output device.
inline constexpr const char* kMakeChimeSinkSymbol = "suite_make_chime_sink";
using MakeChimeSink = ChimeSink* (*)();

class Chime : public QObject {
  Q_OBJECT
 public:
  // The chime file and the chime player module.
  Chime(QString path, QString playerPath, QObject* parent = nullptr);
  ~Chime() override;

  // Starts the chime without waiting for it; false when it cannot be played here.
  bool Play();
  bool Playing() const;
  // Whether the desktop's sound system has an output device (loads the player).
  bool SoundDevicePresent();

  // The samples and their format of a PCM WAVE file; false for anything else.
  static bool ReadWave(const QByteArray& file, WaveFormat* format, QByteArray* samples);

 private:
  bool Load();
  ChimeSink* Sink();

  QString path_;
  bool loaded_ = false;
  WaveFormat format_;
  QByteArray samples_;
  // Loaded on the first beep, so that start-up neither loads nor waits for the sound system.
  QLibrary player_;
  bool playerTried_ = false;
  std::unique_ptr<ChimeSink> sink_;
};

// The beep of the view: the chime from the program folder, else the X bell.
void Beep(Chime& chime);

}  // namespace common::qt
