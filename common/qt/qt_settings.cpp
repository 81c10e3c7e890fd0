#include "common/qt/qt_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QIODevice>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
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

bool ReadSettingsDevice(QIODevice& device, QSettings::SettingsMap& map) {
  const QByteArray bytes = device.readAll();
  for (const auto& [name, value] : ParseSettingsText(std::string_view(bytes.constData(), bytes.size()))) {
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
  if (written < 0) error = errno;
  else if (static_cast<size_t>(written) < block.size()) error = ENOSPC;
  else if (::fsync(fd) != 0) error = errno;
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

QSettings& QtSettingsStore::File(const std::string& application) const {
  std::unique_ptr<QSettings>& file = files_[application];
  if (!file) file = std::make_unique<QSettings>(SuiteFormat(), QSettings::UserScope, Q(application), Q(application));
  return *file;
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
