#include "common/DataFolder.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>

bool IsFolderWritable(const QString& folder) {
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".numvio-probe-XXXXXX")));
    return probe.open();  // removed again when probe goes out of scope
}

QString ResolveDataFolder(const QString& executableFolder) {
    if (IsFolderWritable(executableFolder)) return QDir::cleanPath(executableFolder);
    const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(userFolder);
    return QDir::cleanPath(userFolder);
}
