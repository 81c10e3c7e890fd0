#include "common/qt/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "common/qt/support.h"

namespace common::qt {

std::string UserDataFolder() {
  // The location follows the application's organisation and name; they are set for the
  // question only, so that the program's own names stay as they are.
  const QString organisation = QCoreApplication::organizationName();
  const QString application = QCoreApplication::applicationName();
  QCoreApplication::setOrganizationName(Q(kDataOrganisation));
  QCoreApplication::setApplicationName(Q(kDataApplication));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QCoreApplication::setOrganizationName(organisation);
  QCoreApplication::setApplicationName(application);
  if (folder.isEmpty()) return {};
  QDir().mkpath(folder);
  return S(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

}  // namespace common::qt
