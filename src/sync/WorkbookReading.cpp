#include "sync/WorkbookReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include "sync/ReaderChild.h"
#include "sync/ReaderMain.h"
#include "sync/ReaderProtocol.h"

namespace {

// Six yearly workbooks give well under a megabyte of cells.
constexpr qsizetype kMaxOutputBytes = qsizetype{64} * 1024 * 1024;

QString FailureText(int code) {
    switch (code) {
        case 1:
            return QStringLiteral("δεν είναι βιβλίο εργασίας Excel");
        case 3:
            return QStringLiteral("προστατεύεται με κωδικό");
        case 4:
            return QStringLiteral("είναι υπερβολικά μεγάλο");
        case 5:
            return QStringLiteral("δεν έχει κανένα φύλλο εργασίας");
        default:
            return QStringLiteral("είναι κατεστραμμένο και δεν διαβάζεται");
    }
}

}  // namespace

QString ReaderPathFor(const QString& programPath) {
    const QDir folder = QFileInfo(programPath).absoluteDir();
    for (const char* place :
         {"numvio-workbook-reader", "../libexec/numvio/numvio-workbook-reader"}) {
        const QString slim = QDir::cleanPath(folder.filePath(QString::fromLatin1(place)));
        if (QFileInfo(slim).isExecutable() && !QFileInfo(slim).isDir()) return slim;
    }
    return programPath;
}

QString DefaultReaderPath() {
    return ReaderPathFor(QCoreApplication::applicationFilePath());
}

WorkbookReadResult ReadWorkbooks(const QString& readerPath, const QStringList& files, int timeoutMs,
                                 const BookRead& bookRead) {
    WorkbookReadResult result;
    if (files.isEmpty()) return result;
    auto fileName = [&](int index) {
        return index >= 0 && index < files.size() ? QFileInfo(files[index]).fileName() : QString();
    };
    if (!QFileInfo(readerPath).isExecutable()) {
        result.error = QStringLiteral("Λείπει το βοηθητικό πρόγραμμα ανάγνωσης «%1».")
                           .arg(QDir::toNativeSeparators(readerPath));
        return result;
    }

    QByteArrayList arguments{QByteArray(kReaderSwitch)};
    for (const QString& file : files) arguments << QFile::encodeName(file);
    ReaderChild child(QFile::encodeName(readerPath), arguments);
    if (!child.Started()) {
        result.error =
            QStringLiteral("Δεν ήταν δυνατό να ξεκινήσει το βοηθητικό πρόγραμμα ανάγνωσης «%1».")
                .arg(QDir::toNativeSeparators(readerPath));
        return result;
    }
    // Only a file that was asked for is handed over, whatever the output claims.
    readerprotocol::Decoder decoder(
        bookRead ? readerprotocol::Decoder::BookRead([&](int index, const Workbook& book) {
            if (index < files.size()) bookRead(index, book);
        })
                 : readerprotocol::Decoder::BookRead());
    const ReaderChild::Outcome outcome =
        child.Run(timeoutMs, kMaxOutputBytes, [&](QByteArrayView more) { decoder.Feed(more); });
    readerprotocol::Decoded decoded = decoder.Finish();
    if (decoded.failedIndex >= 0) {
        result.failedIndex = decoded.failedIndex;
        result.error = QStringLiteral("Το αρχείο «%1» %2.")
                           .arg(fileName(decoded.failedIndex), FailureText(decoded.failureCode));
        return result;
    }
    const bool timedOut = outcome == ReaderChild::Outcome::TimedOut;
    const bool complete = !decoded.malformed && outcome == ReaderChild::Outcome::ExitedCleanly &&
                          decoded.read == files.size();
    if (!complete) {
        // The reader stopped inside a file: that file made it crash, run out of time or memory.
        result.failedIndex = decoded.lastBegun;
        const QString name = fileName(decoded.lastBegun);
        if (timedOut)
            result.error =
                QStringLiteral("Η ανάγνωση του αρχείου «%1» δεν τελείωσε εγκαίρως.").arg(name);
        else if (name.isEmpty())
            result.error = QStringLiteral("Το βοηθητικό πρόγραμμα ανάγνωσης σταμάτησε απρόσμενα.");
        else
            result.error =
                QStringLiteral("Το αρχείο «%1» είναι κατεστραμμένο και δεν διαβάζεται.").arg(name);
        return result;
    }
    result.books = std::move(decoded.books);
    return result;
}
