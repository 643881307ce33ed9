#include "printing/PdfTarget.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pdftarget {

namespace {

// The print window is built afresh at every opening, so the folder lives for the process.
QString& LastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString SuggestedFolder() {
    if (!LastFolder().isEmpty() && QDir(LastFolder()).exists()) return LastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

void Remember(const QString& savedPath) {
    if (!savedPath.isEmpty()) LastFolder() = QFileInfo(savedPath).absolutePath();
}

QString WithPdfSuffix(const QString& path) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("pdf")
                                           : path + QStringLiteral(".pdf");
}

}  // namespace pdftarget
