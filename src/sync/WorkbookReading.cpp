#include "sync/WorkbookReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <iterator>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

#include "reader/ReaderFormat.h"
#include "sync/ReaderChild.h"
#include "sync/ReaderProtocol.h"

namespace {

// Six yearly workbooks give well under a megabyte of cells.
constexpr qsizetype kMaxOutputBytes = qsizetype{64} * 1024 * 1024;

QString FailureText(int code) {
    using Failure = readerformat::Failure;
    switch (static_cast<Failure>(code)) {
        case Failure::NotWorkbook:
            return QStringLiteral("δεν είναι βιβλίο εργασίας Excel");
        case Failure::Protected:
            return QStringLiteral("προστατεύεται με κωδικό");
        case Failure::TooLarge:
            return QStringLiteral("είναι υπερβολικά μεγάλο");
        case Failure::NoSheets:
            return QStringLiteral("δεν έχει κανένα φύλλο εργασίας");
        case Failure::None:
        case Failure::Corrupt:
            break;
    }
    // A code this program does not know counts as a damaged file.
    return QStringLiteral("είναι κατεστραμμένο και δεν διαβάζεται");
}

// A reader that cannot shut itself in reads nothing; the player learns that this system is the
// cause, not the files.
QString UnconfinedText(const QString& reason) {
    return QStringLiteral(
               "Τα αρχεία αποτελεσμάτων δεν ήταν δυνατό να διαβαστούν με ασφάλεια σε αυτό το "
               "σύστημα: δεν επιτρέπει τον περιορισμό (seccomp) του προγράμματος ανάγνωσης (%1). "
               "Οι αποθηκευμένες κληρώσεις έμειναν όπως ήταν.")
        .arg(reason);
}

// What reading each file costs, in bytes of an .xls file: inflating and scanning an .xlsx
// package takes about three times as long as reading an .xls file of the same size.
std::vector<qint64> FileWork(const QStringList& files) {
    std::vector<qint64> work;
    work.reserve(static_cast<size_t>(files.size()));
    for (const QString& file : files) {
        QFile in(file);
        const bool opened = in.open(QIODevice::ReadOnly);
        const bool zipped =
            opened && SniffWorkbook(in.read(readerformat::kSniffBytes)) == WorkbookFormat::Xlsx;
        work.push_back(opened ? in.size() * (zipped ? 3 : 1) : 0);
    }
    return work;
}

// How many readers are worth starting: a second reader costs a process start of about a
// millisecond, spent on another core at the same time, so it pays only when there is such a
// core and the files take long enough to read (six yearly .xlsx files do, six .xls do not).
int ReadersFor(const std::vector<qint64>& work) {
    constexpr qint64 kWorthASecond = qint64{400} * 1024;
    if (work.size() < 2 || QThread::idealThreadCount() < 2) return 1;
    return std::accumulate(work.begin(), work.end(), qint64{0}) >= kWorthASecond ? 2 : 1;
}

struct Run {
    int first = 0;
    int count = 0;
};

// Consecutive runs of files, about equal in what they cost to read, one per reader.
std::vector<Run> SplitFiles(const std::vector<qint64>& work, int readers) {
    const int files = static_cast<int>(work.size());
    readers = std::clamp(readers, 1, files);
    qint64 total = 0;
    for (const qint64 w : work) total += w + 1;  // an empty file still costs a little
    std::vector<Run> runs;
    qint64 done = 0;
    int first = 0;
    for (int i = 0; i + 1 < files && static_cast<int>(runs.size()) + 1 < readers; ++i) {
        done += work[static_cast<size_t>(i)] + 1;
        const int runsLeft = readers - static_cast<int>(runs.size()) - 1;
        // Close the run once it holds its share, or when each later run has one file left.
        if (files - i - 1 == runsLeft ||
            done * readers >= total * static_cast<qint64>(runs.size() + 1)) {
            runs.push_back(Run{first, i + 1 - first});
            first = i + 1;
        }
    }
    runs.push_back(Run{first, files - first});
    return runs;
}

QString FileName(const QStringList& files, int index) {
    return index >= 0 && index < files.size() ? QFileInfo(files[index]).fileName() : QString();
}

// What went wrong in one reader's run, added to result: every file it reported unreadable and
// the file it stopped in, if it stopped. True when anything did.
bool RunFailed(const Run& run, const readerprotocol::Decoded& decoded, ReaderChild::Outcome outcome,
               const QStringList& files, WorkbookReadResult& result) {
    auto global = [&](int local) { return local >= 0 ? run.first + local : -1; };
    auto add = [&](int index, const QString& line) {
        result.failedIndices.push_back(index);
        result.error += (result.error.isEmpty() ? QString() : QStringLiteral("\n")) + line;
    };
    for (const auto& [local, code] : decoded.failures)
        add(global(local), QStringLiteral("Το αρχείο «%1» %2.")
                               .arg(FileName(files, global(local)), FailureText(code)));
    const int ended = decoded.read + static_cast<int>(decoded.failures.size());
    // A reader that reported unreadable files ends with its own code, not a clean exit.
    const bool exited = outcome == ReaderChild::Outcome::ExitedCleanly ||
                        (!decoded.failures.empty() && outcome == ReaderChild::Outcome::Failed);
    if (!decoded.malformed && exited && ended == run.count) return !decoded.failures.empty();
    // The reader stopped inside a file: that file made it crash, run out of time or memory.
    const int stoppedIn = decoded.lastBegun >= ended && decoded.lastBegun < run.count
                              ? global(decoded.lastBegun)
                              : -1;
    const QString name = FileName(files, stoppedIn);
    if (outcome == ReaderChild::Outcome::TimedOut)
        add(stoppedIn,
            QStringLiteral("Η ανάγνωση του αρχείου «%1» δεν τελείωσε εγκαίρως.").arg(name));
    else if (name.isEmpty())
        add(stoppedIn, QStringLiteral("Το βοηθητικό πρόγραμμα ανάγνωσης σταμάτησε απρόσμενα."));
    else
        add(stoppedIn,
            QStringLiteral("Το αρχείο «%1» είναι κατεστραμμένο και δεν διαβάζεται.").arg(name));
    return true;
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
                                 const BookRead& bookRead, int readers) {
    WorkbookReadResult result;
    if (files.isEmpty()) return result;
    if (!QFileInfo(readerPath).isExecutable()) {
        result.error = QStringLiteral("Λείπει το βοηθητικό πρόγραμμα ανάγνωσης «%1».")
                           .arg(QDir::toNativeSeparators(readerPath));
        return result;
    }

    // Each reader reads a run of consecutive files; the books still reach bookRead in file
    // order: a later run's books wait until every earlier run has handed over its own.
    const std::vector<qint64> work = FileWork(files);
    const std::vector<Run> runs = SplitFiles(work, readers > 0 ? readers : ReadersFor(work));
    std::vector<std::unique_ptr<ReaderChild>> children;
    std::vector<std::unique_ptr<readerprotocol::Decoder>> decoders;
    std::vector<std::vector<std::pair<int, Workbook>>> waiting(runs.size());
    std::vector<int> handed(runs.size(), 0);
    size_t current = 0;  // the first run not handed over whole
    auto moveOn = [&] {
        while (current < runs.size() && handed[current] == runs[current].count) {
            ++current;
            if (current == runs.size()) break;
            for (const auto& [index, book] : waiting[current]) bookRead(index, book);
            waiting[current].clear();
        }
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const Run run = runs[r];
        QByteArrayList arguments{QByteArray(readerformat::kSwitch)};
        for (int i = run.first; i < run.first + run.count; ++i)
            arguments << QFile::encodeName(files[i]);
        children.push_back(std::make_unique<ReaderChild>(QFile::encodeName(readerPath), arguments));
        if (!children.back()->Started()) {
            result.error =
                QStringLiteral(
                    "Δεν ήταν δυνατό να ξεκινήσει το βοηθητικό πρόγραμμα ανάγνωσης «%1».")
                    .arg(QDir::toNativeSeparators(readerPath));
            return result;
        }
        // Only a file that was asked for is handed over, whatever the output claims.
        decoders.push_back(std::make_unique<readerprotocol::Decoder>(
            bookRead
                ? readerprotocol::Decoder::BookRead([&, r, run](int local, const Workbook& book) {
                      if (local >= run.count) return;
                      ++handed[r];
                      if (r == current) {
                          bookRead(run.first + local, book);
                          moveOn();
                      } else {
                          waiting[r].emplace_back(run.first + local, book);
                      }
                  })
                : readerprotocol::Decoder::BookRead()));
    }
    std::vector<ReaderChild*> running;
    std::vector<std::function<void(QByteArrayView)>> pieces;
    for (size_t r = 0; r < runs.size(); ++r) {
        running.push_back(children[r].get());
        pieces.emplace_back(
            [decoder = decoders[r].get()](QByteArrayView more) { decoder->Feed(more); });
    }
    // The runs share the limit on output that one reader had.
    const std::vector<ReaderChild::Outcome> outcomes = ReaderChild::RunAll(
        running, timeoutMs, kMaxOutputBytes / static_cast<qsizetype>(runs.size()), pieces);

    // Every run speaks for its own files, so the message names every file that failed, in
    // file order; not a run that was only stopped because another one's output ran over.
    for (size_t r = 0; r < runs.size(); ++r) {
        readerprotocol::Decoded decoded = decoders[r]->Finish();
        if (decoded.unconfined) {
            result = WorkbookReadResult{};
            result.error = UnconfinedText(decoded.unconfinedReason);
            return result;
        }
        if (decoded.failures.empty() && outcomes[r] == ReaderChild::Outcome::Stopped) continue;
        if (!RunFailed(runs[r], decoded, outcomes[r], files, result))
            std::move(decoded.books.begin(), decoded.books.end(), std::back_inserter(result.books));
    }
    if (!result.Ok()) {
        result.failedIndex = result.failedIndices.front();
        result.books.clear();
    }
    return result;
}
