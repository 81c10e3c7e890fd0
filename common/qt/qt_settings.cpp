// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/qt_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QIODevice>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "common/errors.h"
#include "common/paths.h"
#include "common/qt/support.h"
#include "common/settings_file.h"
#include "common/textfile.h"

namespace common::qt {

namespace {

// Section and key as one QSettings path; the escaped names hold no "/" or "\", which
// QSettings would take for a group separator.
QString KeyPath(const std::string& section, const std::string& key) {
  if (section.empty()) return Q(EscapeSettingsName(key));
  return Q(EscapeSettingsName(section) + "/" + EscapeSettingsName(key));
}

// What reading a settings file found out about it, by its name, for the store that opened it.
struct FileNotes {
  bool gbk = false;       // read as GBK
  long long tooBig = -1;  // the size of a file too big to be read; -1: it was read
};

std::map<std::string, FileNotes>& Notes() {
  static std::map<std::string, FileNotes> notes;
  return notes;
}

bool ReadSettingsDevice(QIODevice& device, QSettings::SettingsMap& map) {
  auto* file = qobject_cast<QFile*>(&device);
  FileNotes& notes = Notes()[file ? S(file->fileName()) : std::string()];
  // The size is looked at before anything is read: a file far too big is not read at all.
  if (device.size() > kMaxSettingsFileBytes) {
    notes.tooBig = device.size();
    return false;
  }
  notes.tooBig = -1;
  const QByteArray bytes = device.readAll();
  const std::string text = SettingsFileText(std::string_view(bytes.constData(), bytes.size()), &notes.gbk);
  for (const auto& [name, value] : ParseSettingsText(text)) {
    map.insert(KeyPath(name.first, name.second), Q(value));
  }
  return true;
}

bool WriteSettingsDevice(QIODevice& device, const QSettings::SettingsMap& map) {
  SettingsEntries entries;
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const std::string path = S(it.key());
    const size_t slash = path.find('/');
    const std::string section = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::string key = slash == std::string::npos ? path : path.substr(slash + 1);
    entries[{UnescapeSettingsName(section), UnescapeSettingsName(key)}] = S(it.value().toString());
  }
  const std::string text = FormatSettingsText(entries);
  return device.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

QSettings::Format SuiteFormat() {
  static const QSettings::Format format = QSettings::registerFormat("ini", ReadSettingsDevice, WriteSettingsDevice);
  return format;
}

// QSettings says only that a write failed. The reason is found by doing what it does: the
// folder is created, the file must be writable, and a file of `size` bytes is written beside it.
int ProbeWriteError(const std::string& path, size_t size) {
  const std::string folder = ParentFolder(path);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return ec.value();
  if (FileExists(path) && ::access(path.c_str(), W_OK) != 0) return errno;
  std::string probe = JoinPath(folder, ".settings-probe-XXXXXX");
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return errno;
  const std::vector<char> block(std::max<size_t>(size, 1), ' ');
  int error = 0;
  const ssize_t written = ::write(fd, block.data(), block.size());
  if (written < 0)
    error = errno;
  else if (static_cast<size_t>(written) < block.size())
    error = ENOSPC;
  else if (::fsync(fd) != 0)
    error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return error;
}

void ShowWhenIdle(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QTimer::singleShot(0, QCoreApplication::instance(), [text = Q(message)] {
    auto* box = new QMessageBox(QMessageBox::Warning, Q(kProgramTitle), text);
    box->setTextFormat(Qt::PlainText);
    box->addButton("确定", QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  });
}

}  // namespace

std::string SettingsWriteFailureText(const std::string& path, const std::string& reason) {
  return "设置无法保存到文件:\n" + path + "\n原因: " + reason + "\n本次运行中的设置仍然有效，但程序关闭后不会保留。";
}

QtSettingsStore::QtSettingsStore() : QtSettingsStore(ShowWhenIdle) {}

QtSettingsStore::QtSettingsStore(Report report) : report_(std::move(report)) {}

QtSettingsStore::~QtSettingsStore() = default;

namespace {

std::string SettingsTooBigText(const std::string& path, long long size, const std::string& setAsideAs) {
  const long long megabytes = (size + (1LL << 20) - 1) >> 20;
  std::string text =
      "设置文件“" + path + "”有 " + std::to_string(megabytes) + " MB，太大了，不像是本软件的设置文件，程序没有读它。";
  if (!setAsideAs.empty()) return text + "\n它已被改名为“" + setAsideAs + "”放在一旁，设置从头开始。";
  return text + "\n它也没法改名放到一旁，本次运行中的设置不会保存到文件里。";
}

std::string SettingsLinkText(const std::string& path) {
  return "设置文件“" + path +
         "”是一个链接，为了不改写它所指的文件，程序不会写它。\n本次运行中的设置仍然有效，但程序关闭后不会保留。";
}

std::string SettingsBackupName(const std::string& path) {
  std::string name = path + ".bak";
  struct stat st {};
  for (int n = 2; n < 1000 && ::lstat(name.c_str(), &st) == 0; ++n) name = path + ".bak-" + std::to_string(n);
  return name;
}

}  // namespace

QSettings& QtSettingsStore::File(const std::string& application) const {
  std::unique_ptr<QSettings>& file = files_[application];
  if (file) return *file;
  auto open = [&application] {
    return std::make_unique<QSettings>(SuiteFormat(), QSettings::UserScope, Q(application), Q(application));
  };
  file = open();
  const std::string path = S(file->fileName());
  if (WriteRefusal(path) == kLinkRefused) {
    held_.insert(application);
    Tell(SettingsLinkText(path));
  } else if (const long long size = Notes()[path].tooBig; size >= 0) {
    // Set aside, and read afresh: the store starts from an empty file.
    file.reset();
    const std::string aside = SetFileAside(path, "too-big");
    if (aside.empty()) held_.insert(application);
    Tell(SettingsTooBigText(path, size, aside));
    file = open();
  }
  return *file;
}

void QtSettingsStore::Tell(const std::string& message) const {
  if (report_) report_(message);
}

void QtSettingsStore::KeepAsItWas(const std::string& application) {
  const std::string path = FilePath(application);
  // Once per file: the file is UTF-8 from the first rewrite on (QSettings keeps what it
  // read of a file for every store of the process).
  bool& gbk = Notes()[path].gbk;
  if (!gbk) return;
  gbk = false;
  const std::optional<std::string> bytes = ReadFileBytes(path);
  std::string error;
  if (bytes && !ReplaceFile(SettingsBackupName(path), *bytes, Sync::Yes, &error)) {
    std::fprintf(stderr, "设置文件 %s 没能备份: %s\n", path.c_str(), error.c_str());
  }
}

std::string QtSettingsStore::FilePath(const std::string& application) const { return S(File(application).fileName()); }

std::optional<std::string> QtSettingsStore::Get(const std::string& application, const std::string& section,
                                                const std::string& key) const {
  if (auto it = written_.find({application, section, key}); it != written_.end()) return it->second;
  const QSettings& file = File(application);
  const QString path = KeyPath(section, key);
  if (!file.contains(path)) return std::nullopt;
  return S(file.value(path).toString());
}

void QtSettingsStore::Put(const std::string& application, const std::string& section, const std::string& key,
                          const std::string& value) {
  written_[{application, section, key}] = value;
  QSettings& file = File(application);
  if (held_.count(application)) return;  // kept in memory only
  // A file saved as GBK by hand is rewritten as UTF-8: the first rewrite keeps it as it was.
  KeepAsItWas(application);
  file.setValue(KeyPath(section, key), Q(value));
  file.sync();
  if (file.status() != QSettings::NoError) ReportFailure(file);
}

void QtSettingsStore::ReportFailure(const QSettings& file) {
  if (reported_) return;
  reported_ = true;
  const std::string path = S(file.fileName());
  const int error = ProbeWriteError(path, 4096);
  const std::string reason = error == 0 ? "无法写入设置文件" : ErrorText(error);
  if (report_) report_(SettingsWriteFailureText(path, reason));
}

}  // namespace common::qt
