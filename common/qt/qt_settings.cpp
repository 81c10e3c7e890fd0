#include "common/qt/qt_settings.h"

#include <QSettings>
#include <QUrl>

#include "common/qt/support.h"

namespace common::qt {

namespace {
// Keys are percent-encoded so that any text, including "/" or "\", stays one key.
QString KeyPath(const std::string& section, const std::string& key) {
  return QString::fromLatin1(QUrl::toPercentEncoding(Q(section))) + "/" +
         QString::fromLatin1(QUrl::toPercentEncoding(Q(key)));
}
}  // namespace

std::optional<std::string> QtSettingsStore::Get(const std::string& application, const std::string& section,
                                                const std::string& key) const {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(application), Q(application));
  if (s.status() != QSettings::NoError) return std::nullopt;
  QString path = KeyPath(section, key);
  if (!s.contains(path)) return std::nullopt;
  QVariant v = s.value(path);
  if (!v.canConvert<QString>()) return std::nullopt;
  return S(v.toString());
}

void QtSettingsStore::Put(const std::string& application, const std::string& section, const std::string& key,
                          const std::string& value) {
  QSettings s(QSettings::IniFormat, QSettings::UserScope, Q(application), Q(application));
  s.setValue(KeyPath(section, key), Q(value));
  s.sync();
}

}  // namespace common::qt
