#include "common/DataFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

bool IsFolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".numvio-probe-XXXXXX")));
    return probe.open();  // removed again when probe goes out of scope
}

bool IsInstalledLayout(const QString& executableFolder) {
    const QDir bin(QDir::cleanPath(executableFolder));
    if (executableFolder.isEmpty() || bin.dirName() != QLatin1String("bin")) return false;
    return QFileInfo::exists(bin.filePath(QStringLiteral("../share/applications/") +
                                          QLatin1String(NUMVIO_APP_ID) +
                                          QLatin1String(".desktop")));
}

QString ResolveDataFolder(const QString& executableFolder, bool makeUserFolder) {
    // The probe goes after the layout test: an installed prefix must not even see a probe file.
    if (!IsInstalledLayout(executableFolder) && IsFolderWritable(executableFolder))
        return QDir::cleanPath(executableFolder);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (makeUserFolder) QDir().mkpath(userFolder);
    return QDir::cleanPath(userFolder);
}
