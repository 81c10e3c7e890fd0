// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/sound.h"

#include <QApplication>
#include <QFile>
#include <QtEndian>

namespace common::qt {

namespace {

// The offset must leave the 4 or 2 bytes inside the data; ReadWave checks each chunk's bounds
// before reading from it.
quint32 Le32(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }
quint16 Le16(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }

}  // namespace

Chime::Chime(QString path, QString playerPath, QObject* parent)
    : QObject(parent), path_(std::move(path)), player_(playerPath) {}

// The sink goes before the module that made it.
Chime::~Chime() { sink_.reset(); }

// Chunks are walked after the 12-byte header; a "data" chunk before "fmt " is skipped, so the file
// then fails. In "fmt ", offset 0 is the format tag, 2 the channels, 4 the rate and 14 the bits.
bool Chime::ReadWave(const QByteArray& file, WaveFormat* format, QByteArray* samples) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return false;
  bool haveFormat = false;
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype size = Le32(file, at + 4);
    const qsizetype body = at + 8;
    if (body + size > file.size()) return false;
    if (id == "fmt " && size >= 16) {
      const int bits = Le16(file, body + 14);
      if (Le16(file, body) != 1 || (bits != 8 && bits != 16)) return false;  // PCM of 8 or 16 bits
      format->channels = Le16(file, body + 2);
      format->sampleRate = static_cast<int>(Le32(file, body + 4));
      format->bits = bits;
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      *samples = file.mid(body, size);
      return format->channels > 0 && format->sampleRate > 0 && !samples->isEmpty();
    }
    // A chunk at 12 with size 17 puts the next one at 12 + 8 + 17 + 1 = 38.
    at = body + size + (size % 2);  // chunks are padded to an even length
  }
  return false;
}

bool Chime::Load() {
  // A failed load leaves loaded_ false, so the file is read again on the next beep.
  if (loaded_) return true;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return false;
  loaded_ = ReadWave(file.readAll(), &format_, &samples_);
  return loaded_;
}

ChimeSink* Chime::Sink() {
  if (!sink_ && !playerTried_) {
    // The module is tried once: a missing symbol or a null sink leaves every later call with no
    // sink.
    playerTried_ = true;
    auto make = reinterpret_cast<MakeChimeSink>(player_.resolve(kMakeChimeSinkSymbol));
    if (make) sink_.reset(make());
  }
  return sink_.get();
}

bool Chime::Play() {
  if (!Load()) return false;
  ChimeSink* sink = Sink();
  return sink && sink->Start(format_, samples_);
}

// Unlike SoundDevicePresent, this never loads the module.
bool Chime::Playing() const { return sink_ && sink_->Playing(); }

bool Chime::SoundDevicePresent() { return Sink() != nullptr; }

void Beep(Chime& chime) {
  // Any failure to play, whatever its cause, rings the bell instead.
  if (!chime.Play()) QApplication::beep();
}

}  // namespace common::qt
