// Inputs the fuzz targets found (tests/data/fuzz-regressions), replayed without libFuzzer:
// every workbook through the reader child process the program runs, our own parsers also in
// this process (where a sanitizer build sees an over-read), each ending in the verdict recorded
// beside it in expected.tsv.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTest>

#include "reader/WorkbookFile.h"
#include "sync/ReaderProtocol.h"
#include "sync/WorkbookReading.h"

namespace {

QString Corpus() {
    return QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath("fuzz-regressions");
}

struct Finding {
    QString file;  // relative to the corpus
    bool readable = false;
};

QList<Finding> Expected() {
    QList<Finding> findings;
    QFile table(QDir(Corpus()).filePath("expected.tsv"));
    if (!table.open(QIODevice::ReadOnly)) return findings;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        findings.append({fields.value(0), fields.value(1) == QLatin1String("read")});
    }
    return findings;
}

}  // namespace

class SyncFuzzRegressionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyInputHasAVerdict();
    void replay_data();
    void replay();
};

// A finding dropped into the corpus without a verdict would never be replayed.
void SyncFuzzRegressionsTest::everyInputHasAVerdict() {
    QSet<QString> listed;
    for (const Finding& f : Expected()) {
        QVERIFY2(!listed.contains(f.file), qPrintable(f.file));
        QVERIFY2(QFile::exists(QDir(Corpus()).filePath(f.file)), qPrintable(f.file));
        listed.insert(f.file);
    }
    QVERIFY(!listed.isEmpty());
    QDirIterator it(Corpus(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(Corpus()).relativeFilePath(it.next());
        if (file != QLatin1String("expected.tsv"))
            QVERIFY2(listed.contains(file), qPrintable(file + " has no verdict in expected.tsv"));
    }
}

void SyncFuzzRegressionsTest::replay_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("readable");
    for (const Finding& f : Expected())
        QTest::addRow("%s", qPrintable(f.file)) << f.file << f.readable;
}

void SyncFuzzRegressionsTest::replay() {
    QFETCH(QString, file);
    QFETCH(bool, readable);
    const QString path = QDir(Corpus()).filePath(file);

    if (file.startsWith(QLatin1String("reader-output/"))) {
        // What a subverted or cut-off reader could write: the program's decoder in process.
        QFile output(path);
        QVERIFY(output.open(QIODevice::ReadOnly));
        const readerprotocol::Decoded decoded = readerprotocol::Decode(output.readAll());
        QCOMPARE(!decoded.malformed, readable);
        return;
    }

    if (file.startsWith(QLatin1String("xlsx/"))) {
        workbookfile::RawWorkbook book;
        QCOMPARE(workbookfile::Read(QFile::encodeName(path).constData(), book) ==
                     workbookfile::Failure::None,
                 readable);
    }
    // A good workbook first: a finding must not cost the files read before it, and the
    // message must name it.
    const WorkbookReadResult read = ReadWorkbooks(
        QStringLiteral(NUMVIO_READER_PATH),
        {QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath("sync/run/Joker_2024.xls"), path});
    if (readable) {
        QVERIFY2(read.Ok(), qPrintable(read.error));
        QCOMPARE(read.books.size(), size_t{2});
    } else {
        QVERIFY(!read.Ok());
        QCOMPARE(read.failedIndex, 1);
        QVERIFY2(read.error.contains(QFileInfo(path).fileName()), qPrintable(read.error));
        QVERIFY(read.books.empty());
    }
}

QTEST_GUILESS_MAIN(SyncFuzzRegressionsTest)
#include "test_sync_fuzz_regressions.moc"
