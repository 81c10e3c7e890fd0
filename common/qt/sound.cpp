#include "common/qt/sound.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

namespace common::qt {

namespace {

quint32 Le32(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); }
quint16 Le16(const QByteArray& data, qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); }

}  // namespace

Chime::Chime(QString path, QObject* parent) : QObject(parent), path_(std::move(path)) {}

Chime::~Chime() {
  if (sink_) sink_->stop();
}

bool Chime::ReadWave(const QByteArray& file, QAudioFormat* format, QByteArray* samples) {
  if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return false;
  bool haveFormat = false;
  for (qsizetype at = 12; at + 8 <= file.size();) {
    const QByteArray id = file.mid(at, 4);
    const qsizetype size = Le32(file, at + 4);
    const qsizetype body = at + 8;
    if (body + size > file.size()) return false;
    if (id == "fmt " && size >= 16) {
      const int bits = Le16(file, body + 14);
      if (Le16(file, body) != 1 || (bits != 8 && bits != 16)) return false;   // PCM of 8 or 16 bits
      format->setChannelCount(Le16(file, body + 2));
      format->setSampleRate(static_cast<int>(Le32(file, body + 4)));
      format->setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
      haveFormat = true;
    } else if (id == "data" && haveFormat) {
      *samples = file.mid(body, size);
      return format->isValid() && !samples->isEmpty();
    }
    at = body + size + (size % 2);   // chunks are padded to an even length
  }
  return false;
}

bool Chime::Load() {
  if (loaded_) return true;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return false;
  loaded_ = ReadWave(file.readAll(), &format_, &samples_);
  return loaded_;
}

bool Chime::Play() {
  if (!Load()) return false;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull() || !device.isFormatSupported(format_)) return false;
  if (!sink_) sink_ = std::make_unique<QAudioSink>(device, format_);
  sink_->stop();
  playing_.close();
  playing_.setData(samples_);
  playing_.open(QIODevice::ReadOnly);
  sink_->start(&playing_);
  return sink_->error() == QAudio::NoError;
}

bool Chime::Playing() const { return sink_ && sink_->state() == QAudio::ActiveState; }

bool Chime::SoundDevicePresent() { return !QMediaDevices::defaultAudioOutput().isNull(); }

void Beep(Chime& chime) {
  if (!chime.Play()) QApplication::beep();
}

}  // namespace common::qt
