// The system beep of the view: the suite's own chime through the desktop's sound system (the
// X bell, which Qt's beep rings, is off on most Linux desktops), and the bell where the chime
// cannot be played: no sound device, or no readable chime file.
#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QAudioSink;

namespace common::qt {

class Chime : public QObject {
  Q_OBJECT
 public:
  explicit Chime(QString path, QObject* parent = nullptr);
  ~Chime() override;

  // Starts the chime without waiting for it; false when it cannot be played here.
  bool Play();
  bool Playing() const;
  // Whether the desktop's sound system has an output device.
  static bool SoundDevicePresent();

  // The samples and their format of a PCM WAVE file; false for anything else.
  static bool ReadWave(const QByteArray& file, QAudioFormat* format, QByteArray* samples);

 private:
  bool Load();

  QString path_;
  bool loaded_ = false;
  QAudioFormat format_;
  QByteArray samples_;
  QBuffer playing_;
  // Made on the first beep, so that start-up does not wait for the sound system. The sound is
  // streamed to the device directly: no sample cache whose loader thread could hold up the
  // end of the program.
  std::unique_ptr<QAudioSink> sink_;
};

// The beep of the view: the chime from the program folder, else the X bell.
void Beep(Chime& chime);

}  // namespace common::qt
