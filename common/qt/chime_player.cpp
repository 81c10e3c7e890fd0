// SPDX-License-Identifier: GPL-3.0-or-later
// The chime player module (chime_player.so): the sound system of the view's beep, through Qt
// Multimedia, loaded by common::qt::Chime on the first beep.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <memory>

#include "common/qt/sound.h"

namespace {

class AudioSinkChime : public common::qt::ChimeSink {
 public:
  ~AudioSinkChime() override {
    if (sink_) sink_->stop();
  }

  bool Start(const common::qt::WaveFormat& wave, const QByteArray& samples) override {
    QAudioFormat format;
    format.setChannelCount(wave.channels);
    format.setSampleRate(wave.sampleRate);
    format.setSampleFormat(wave.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) return false;
    // The sound is streamed to the device directly: no sample cache whose loader thread
    // could hold up the end of the program.
    if (!sink_ || sink_->format() != format) sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->stop();
    playing_.close();
    playing_.setData(samples);
    playing_.open(QIODevice::ReadOnly);
    sink_->start(&playing_);
    return sink_->error() == QAudio::NoError;
  }

  bool Playing() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

 private:
  QBuffer playing_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace

extern "C" Q_DECL_EXPORT common::qt::ChimeSink* suite_make_chime_sink() {
  if (QMediaDevices::defaultAudioOutput().isNull()) return nullptr;
  return new AudioSinkChime;
}
