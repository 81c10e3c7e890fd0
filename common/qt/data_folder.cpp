// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "common/qt/support.h"

namespace common::qt {

std::string UserDataFolder() {
  const std::string folder = UserDataLocation();
  if (!folder.empty()) QDir().mkpath(Q(folder));
  return folder;
}

std::string UserDataLocation() {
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
  return S(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

}  // namespace common::qt
