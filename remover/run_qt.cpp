// SPDX-License-Identifier: GPL-3.0-or-later
#include "remover/run_qt.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>

namespace remover {

// command[0] is the program and the rest are its arguments; an empty command cannot start.
int RunWhileDrawing(const std::vector<std::string>& command, const AskFunction& ask) {
  if (command.empty()) return -1;
  QStringList arguments;
  for (size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
  QProcess process;
  // Merging both streams means the question is found wherever apt-get prints it.
  process.setProcessChannelMode(QProcess::MergedChannels);
  std::string output;
  // `answered` limits `ask` to a single call; after the answer the input is closed.
  bool answered = false;
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // Only a failed start quits here, because no finished signal follows it.
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) loop.quit();
  });
  QObject::connect(&process, &QProcess::readyRead, &loop, [&] {
    const QByteArray bytes = process.readAll();
    output.append(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (answered || !AsksYesOrNo(output)) return;
    answered = true;
    const bool yes = ask && ask(output);
    process.write(yes ? "y\n" : "n\n");
    process.closeWriteChannel();
    output += yes ? "y\n" : "n\n";
  });
  process.start(QString::fromStdString(command[0]), arguments);
  // When the start already failed, the loop is skipped, since nothing would ever quit it.
  if (process.state() != QProcess::NotRunning) loop.exec();
  if (process.error() == QProcess::FailedToStart || process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

}  // namespace remover
