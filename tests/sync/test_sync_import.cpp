// Reading the operator's workbooks: the cell shapes of the conversion, the reader child process
// on the real .xls and .xlsx files, and damaged files.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <bit>
#include <numeric>
#include <random>

#include "reader/ReaderOutput.h"
#include "reader/WorkbookFile.h"
#include "sync/DrawImport.h"
#include "sync/ReaderChild.h"
#include "sync/ReaderProtocol.h"
#include "sync/WorkbookReading.h"

namespace {

QString Data(const QString& relative) {
    return QDir(qEnvironmentVariable("NUMVIO_TEST_DATA")).filePath(relative);
}

Workbook ReadOne(const QString& path) {
    const WorkbookReadResult read = ReadWorkbooks(QStringLiteral(NUMVIO_READER_PATH), {path});
    if (!read.Ok() || read.books.size() != 1) {
        qWarning() << read.error;
        return {};
    }
    return read.books.front();
}

std::vector<Draw> DrawsOf(const QString& path) {
    return drawimport::DrawsFromWorkbook(ReadOne(path)).draws;
}

}  // namespace

class SyncImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellShapes_data();
    void cellShapes();
    void quickTextDatesAgreeWithGeneral_data();
    void quickTextDatesAgreeWithGeneral();
    void decodedCellsAsQtReadsThem_data();
    void decodedCellsAsQtReadsThem();
    void realXlsxWorkbooks_data();
    void realXlsxWorkbooks();
    void xlsAndXlsxGiveTheSameDraws();
    void programIsItsOwnReader();
    void readerIsFoundWhereItIsInstalled_data();
    void readerIsFoundWhereItIsInstalled();
    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void severalReadersReadAsOne();
    void openFileAndBytesReadAsThePath_data();
    void openFileAndBytesReadAsThePath();
    void emptyOpenFileToTheXlsParser();
    void decoderInPiecesAsWhole_data();
    void decoderInPiecesAsWhole();
    void readerChildEndsEveryWay_data();
    void readerChildEndsEveryWay();
};

void SyncImportTest::cellShapes_data() {
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<QString>("as");         // integer, amount or date
    QTest::addColumn<QVariant>("expected");  // invalid: no value
    const QVariant none;
    QTest::addRow("greek thousands") << Cell::Txt("4.405.871") << "integer" << QVariant(4405871LL);
    QTest::addRow("plain text digits") << Cell::Txt(" 27 ") << "integer" << QVariant(27LL);
    QTest::addRow("number cell") << Cell::Num(17) << "integer" << QVariant(17LL);
    QTest::addRow("half rounds to even down") << Cell::Num(2.5) << "integer" << QVariant(2LL);
    QTest::addRow("half rounds to even up") << Cell::Num(3.5) << "integer" << QVariant(4LL);
    QTest::addRow("greek decimal half") << Cell::Txt("12,5") << "integer" << QVariant(12LL);
    QTest::addRow("dash") << Cell::Txt("-") << "integer" << none;
    QTest::addRow("jackpot word") << Cell::Txt("ΤΖΑΚ-ΠΟΤ") << "integer" << none;
    QTest::addRow("empty") << Cell{} << "integer" << none;
    QTest::addRow("date is no number") << Cell::At(QDate(2020, 1, 1)) << "integer" << none;
    QTest::addRow("broken grouping") << Cell::Txt("4.40.871") << "integer" << none;
    QTest::addRow("amount with cents")
        << Cell::Txt("3.000.000,00") << "amount" << QVariant(3000000.0);
    QTest::addRow("amount one decimal")
        << Cell::Txt("3.162.675,5") << "amount" << QVariant(3162675.5);
    QTest::addRow("amount number cell") << Cell::Num(2500.25) << "amount" << QVariant(2500.25);
    QTest::addRow("amount jackpot word") << Cell::Txt("ΤΖΑΚ-ΠΟΤ") << "amount" << none;
    QTest::addRow("amount negative") << Cell::Num(-5) << "amount" << none;
    QTest::addRow("date text d/m/yyyy")
        << Cell::Txt("29/9/2020") << "date" << QVariant(QDate(2020, 9, 29));
    QTest::addRow("date text zero-filled day")
        << Cell::Txt("07/1/2025") << "date" << QVariant(QDate(2025, 1, 7));
    QTest::addRow("date text with time")
        << Cell::Txt("07/01/2025 00:00:00") << "date" << QVariant(QDate(2025, 1, 7));
    QTest::addRow("date text iso")
        << Cell::Txt("2021-03-04") << "date" << QVariant(QDate(2021, 3, 4));
    QTest::addRow("date cell") << Cell::At(QDate(2021, 1, 7)) << "date"
                               << QVariant(QDate(2021, 1, 7));
    QTest::addRow("date serial") << Cell::Num(44200) << "date" << QVariant(QDate(2021, 1, 4));
    QTest::addRow("date 31st of February") << Cell::Txt("31/2/2021") << "date" << none;
    QTest::addRow("date words") << Cell::Txt("αύριο") << "date" << none;
    QTest::addRow("date serial zero") << Cell::Num(0) << "date" << none;
}

void SyncImportTest::cellShapes() {
    QFETCH(Cell, cell);
    QFETCH(QString, as);
    QFETCH(QVariant, expected);
    QVariant got;
    if (as == QLatin1String("integer")) {
        if (auto v = drawimport::CellInteger(cell)) got = QVariant(static_cast<qlonglong>(*v));
    } else if (as == QLatin1String("amount")) {
        if (auto v = drawimport::CellAmount(cell)) got = QVariant(*v);
    } else if (auto d = drawimport::CellDate(cell)) {
        got = QVariant(*d);
    }
    QCOMPARE(got, expected);
}

// The plain date texts are read by hand; the hand reading must never differ from the general
// one, least of all on the texts it hands over.
void SyncImportTest::quickTextDatesAgreeWithGeneral_data() {
    QTest::addColumn<QString>("text");
    const QStringList texts = {
        // the operator's shapes
        "29/9/2020", "07/01/2025", "07/01/2025 00:00:00", "1-2-2020", "1.2.2020", "1/2-2020",
        "2021-03-04", "2021-3-4", "2021-03-04 10:00",
        // two-digit and odd years, dates that do not exist
        "1/1/00", "1/1/99", "1/1/0000", "0000-01-01", "0001-01-01", "1/1/202", "1/1/20202",
        "31/2/2021", "29/2/2024", "29/2/2023", "0/1/2020", "1/0/2020", "1/13/2020", "32/1/2020",
        // lengths the shapes do not have
        "123/1/2020", "1/123/2020", "12345-1-1", "2021-003-04", "2021-03-004", "2021/03/04",
        "2021.03.04", "1//2020", "/1/2020", "1/2020", "1/1/", "//", "-", "",
        // blanks, line breaks, other scripts
        "   ", "  1/2/2020  ", "1/2/2020\t00:00", "29/9/2020\n", "29/9/2020\n 00:00",
        "\u00a029/9/2020", "29/9/2020\u00a0", "1/2/\u0662\u0660\u0662\u0660", "\u0661/2/2020",
        "\uff11/2/2020", "1\u20442\u20442020", "αύριο", "29/9/2020 αύριο"};
    for (const QString& t : texts) {
        QString name = t.isEmpty() ? QStringLiteral("(empty)") : t;
        name.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
        QTest::addRow("%s", qPrintable(name)) << t;
    }
}

void SyncImportTest::quickTextDatesAgreeWithGeneral() {
    QFETCH(QString, text);
    QCOMPARE(drawimport::CellDate(Cell::Txt(text)), drawimport::TextDateGeneral(text));
    // Many texts of the characters the hand reading knows, from this one's length up.
    std::mt19937 random(static_cast<unsigned>(qHash(text)));
    const QString pieces = QStringLiteral("0123456789012/-. ");
    for (int i = 0; i < 2000; ++i) {
        QString mixed;
        const int size = static_cast<int>(random() % 16);
        for (int k = 0; k < size; ++k)
            mixed += pieces[static_cast<qsizetype>(random() % pieces.size())];
        QVERIFY2(drawimport::CellDate(Cell::Txt(mixed)) == drawimport::TextDateGeneral(mixed),
                 qPrintable(mixed));
    }
}

// The reader's cells read back as Qt's own number and date readings give them, whatever the
// field holds; a field those readings refuse makes the output malformed.
void SyncImportTest::decodedCellsAsQtReadsThem_data() {
    QTest::addColumn<QByteArray>("field");
    const QByteArrayList fields = {
        // numbers: the reader's whole numbers, more digits than a double holds, what only a
        // full conversion knows, what no reading takes
        "n2227", "n-5", "n0", "n-0", "n007", "n123456789012345", "n1234567890123456",
        "n-999999999999999", "n12345678901234567890", "n19890009.460000001", "n2.5", "n1e300",
        "n1e999", "n4.9e-324", "ninf", "n-inf", "nnan", "n 5", "n5 ", "n+5", "n--5", "n", "n-",
        "n0x10", "n5\u0663",
        // dates: the reader's shape, years and days that do not exist, other shapes
        "d2020-01-30", "d2020-1-30", "d0000-01-01", "d0001-01-01", "d9999-12-31", "d2020-13-01",
        "d2020-02-30", "d2020/01/30", "d2020-01-30x", "d2020-01-301", "d 2020-01-30", "d",
        "d\u0662\u0660\u0662\u0660-01-30",
        // texts: short ones that come again, escapes, long ones, bytes that are not UTF-8
        "t-", "tΤΖΑΚ", "t", R"(ta\tb\\c\n)", "t\\", "tabcdefghijklmnop",
        "tabcdefghijklmnopqrstuvwxyz", "t\xff\xfe",
        // no such kind
        "x5"};
    for (const QByteArray& field : fields) QTest::addRow("%s", field.constData()) << field;
}

void SyncImportTest::decodedCellsAsQtReadsThem() {
    QFETCH(QByteArray, field);
    const QByteArray body = field.mid(1);
    Cell expected;
    bool wellFormed = true;
    if (field.startsWith('n')) {
        expected = Cell::Num(body.toDouble(&wellFormed));
    } else if (field.startsWith('d')) {
        expected = Cell::At(QDate::fromString(QString::fromLatin1(body), Qt::ISODate));
        wellFormed = expected.date.isValid();
    } else if (field.startsWith('t')) {
        QByteArray raw = body;
        raw.replace("\\t", "\t").replace("\\n", "\n").replace("\\\\", "\\");
        expected = Cell::Txt(QString::fromUtf8(raw));
    } else {
        wellFormed = false;
    }
    // The field fills two rows with another text between them, as repeated cells come.
    QByteArray output = "F\t0\nS\tΦύλλο\n";
    for (const QByteArray& cell : {field, QByteArray("t-"), field}) {
        output += "R\t" + QByteArray::number(output.count('\n') + 1);
        for (int c = 0; c < kDrawColumns; ++c) output += '\t' + cell;
        output += '\n';
    }
    output += "K\t0\n";
    const readerprotocol::Decoded decoded = readerprotocol::Decode(output);
    QCOMPARE(!decoded.malformed, wellFormed);
    if (!wellFormed) return;
    QCOMPARE(decoded.books.size(), size_t{1});
    const std::vector<SheetRow>& rows = decoded.books[0].sheets.at(0).rows;
    QCOMPARE(rows.size(), size_t{3});
    for (const size_t r : {size_t{0}, size_t{2}}) {
        for (const Cell& cell : rows[r].cells) {
            QCOMPARE(cell.kind, expected.kind);
            // The same bits: -0 stays -0, a NaN a NaN.
            QCOMPARE(std::bit_cast<quint64>(cell.number), std::bit_cast<quint64>(expected.number));
            QCOMPARE(cell.date, expected.date);
            QCOMPARE(cell.text, expected.text);
        }
    }
    QCOMPARE(rows[1].cells[0], Cell::Txt("-"));
}

void SyncImportTest::realXlsxWorkbooks_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("oldest");
    QTest::addRow("2016") << 2016 << 104 << 1770 << 1667;
    QTest::addRow("2020") << 2020 << 144 << 2227 << 2084;
    QTest::addRow("2021") << 2021 << 156 << 2383 << 2228;
    QTest::addRow("2022") << 2022 << 155 << 2538 << 2384;
    QTest::addRow("2023 over two sheets") << 2023 << 157 << 2695 << 2539;
    QTest::addRow("2024") << 2024 << 157 << 2852 << 2696;
    QTest::addRow("2025") << 2025 << 13 << 2865 << 2853;
}

void SyncImportTest::realXlsxWorkbooks() {
    QFETCH(int, year);
    QFETCH(int, count);
    QFETCH(int, newest);
    QFETCH(int, oldest);
    const Workbook book = ReadOne(Data(QStringLiteral("sync/operator/Joker_%1.xlsx").arg(year)));
    const drawimport::YearDraws got = drawimport::DrawsFromWorkbook(book);
    QCOMPARE(static_cast<int>(got.draws.size()), count);
    QCOMPARE(got.skipped, 0);
    QCOMPARE(got.draws.front().KLIR, newest);
    QCOMPARE(got.draws.back().KLIR, oldest);
    // Newest first and without a gap: no draw of the year is lost, also across the sheets.
    for (size_t i = 1; i < got.draws.size(); ++i)
        QCOMPARE(got.draws[i].KLIR, got.draws[i - 1].KLIR - 1);
    for (const Draw& d : got.draws) QCOMPARE(d.hmer.year(), year);

    if (year == 2025) {  // the first draw row, cell by cell, as the file holds it
        const CellRow& row = book.sheets.at(0).rows.at(3).cells;
        QCOMPARE(book.sheets.at(0).rows.at(3).row, 4);
        const QStringList texts = {"2865", "30/1/2025", "37", "30",           "4", "7", "34",
                                   "18",   "7.201.275", "1",  "19.890.009,46"};
        for (int c = 0; c < kDrawColumns; ++c)
            QCOMPARE(row[static_cast<size_t>(c)], Cell::Txt(texts[c]));
        const Draw& d = got.draws.front();
        QCOMPARE(d.hmer, QDate(2025, 1, 30));
        QCOMPARE(d.no, (std::array<std::int16_t, 5>{37, 30, 4, 7, 34}));
        QCOMPARE(d.joker, 18);
        QCOMPARE(d.stiles, 7201275);
        QCOMPARE(d.e5_1, 1);
        QCOMPARE(d.k5_1, 19890009.46f);
        QCOMPARE(got.draws[1].e5_1, 0);  // "-" and "ΤΖΑΚ-ΠΟΤ"
        QCOMPARE(got.draws[1].k5_1, 0.0f);
    }
    if (year == 2023) {
        QCOMPARE(book.sheets.size(), size_t{2});
        QCOMPARE(got.draws[9].KLIR, 2686);  // the last of the first sheet
        QCOMPARE(got.draws[10].KLIR, 2685);
        QCOMPARE(got.draws[10].k5_1, 0.0f);
        QCOMPARE(got.draws[13].KLIR, 2682);
        QCOMPARE(got.draws[13].e5_1, 1);
        QCOMPARE(got.draws[13].k5_1, 7116585.95f);
    }
}

void SyncImportTest::xlsAndXlsxGiveTheSameDraws() {
    for (int year = 2020; year <= 2025; ++year) {
        const auto fromXls = DrawsOf(Data(QStringLiteral("sync/real-xls/Joker_%1.xls").arg(year)));
        const auto fromXlsx =
            DrawsOf(Data(QStringLiteral("sync/operator/Joker_%1.xlsx").arg(year)));
        QVERIFY(!fromXls.empty());
        QVERIFY2(fromXls == fromXlsx, qPrintable(QString::number(year)));
    }
}

// A program copied without the slim reader starts itself as the reader: same cells, and a
// damaged file still ends only the child.
void SyncImportTest::programIsItsOwnReader() {
    const QStringList files = {Data("sync/real-xls/Joker_2023.xls"),
                               Data("sync/operator/Joker_2023.xlsx")};
    const WorkbookReadResult slim = ReadWorkbooks(QStringLiteral(NUMVIO_READER_PATH), files);
    const WorkbookReadResult program = ReadWorkbooks(QStringLiteral(NUMVIO_PROGRAM_PATH), files);
    QVERIFY2(program.Ok(), qPrintable(program.error));
    QCOMPARE(program.books.size(), size_t(2));
    for (size_t i = 0; i < 2; ++i)
        QVERIFY(drawimport::DrawsFromWorkbook(program.books[i]).draws ==
                drawimport::DrawsFromWorkbook(slim.books[i]).draws);
    const WorkbookReadResult broken =
        ReadWorkbooks(QStringLiteral(NUMVIO_PROGRAM_PATH), {Data("sync/broken/garbage.xls")});
    QVERIFY(!broken.Ok());
}

void SyncImportTest::readerIsFoundWhereItIsInstalled_data() {
    QTest::addColumn<QStringList>("readers");  // reader files made under the prefix
    QTest::addColumn<bool>("runnable");        // whether they may be executed
    QTest::addColumn<QString>("expected");     // relative to the prefix
    const QString beside = "bin/numvio-workbook-reader";
    const QString libexec = "libexec/numvio/numvio-workbook-reader";
    QTest::addRow("beside the program") << QStringList{beside} << true << beside;
    QTest::addRow("installed in libexec") << QStringList{libexec} << true << libexec;
    QTest::addRow("beside wins over libexec") << QStringList{beside, libexec} << true << beside;
    QTest::addRow("copied alone: its own reader") << QStringList() << true << "bin/numvio";
    QTest::addRow("a reader that cannot run is skipped")
        << QStringList{beside, libexec} << false << "bin/numvio";
}

void SyncImportTest::readerIsFoundWhereItIsInstalled() {
    QFETCH(QStringList, readers);
    QFETCH(bool, runnable);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    QVERIFY(root.mkpath("bin"));
    for (const QString& reader : readers) {
        QVERIFY(root.mkpath(QFileInfo(reader).path()));
        QFile file(root.filePath(reader));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setPermissions(runnable ? QFile::ReadOwner | QFile::ExeOwner
                                             : QFile::ReadOwner | QFile::WriteOwner));
    }
    QCOMPARE(ReaderPathFor(root.filePath("bin/numvio")), root.filePath(expected));
}

void SyncImportTest::damagedFilesAreRefused_data() {
    QTest::addColumn<QString>("file");
    for (const char* name : {"truncated.xlsx", "truncated.xls", "page.xlsx", "empty.xls",
                             "garbage.xls", "missing-sheet.xlsx", "bad-string.xlsx"})
        QTest::addRow("%s", name) << QString::fromLatin1(name);
}

void SyncImportTest::damagedFilesAreRefused() {
    QFETCH(QString, file);
    // Good workbooks around it: the message must name the damaged one, whichever reader had it.
    const QStringList files = {Data("sync/run/Joker_2024.xls"), Data("sync/broken/" + file),
                               Data("sync/run/Joker_2024.xls")};
    for (int readers : {1, 2, 3}) {
        int handed = 0;
        const WorkbookReadResult read = ReadWorkbooks(
            QStringLiteral(NUMVIO_READER_PATH), files, kReaderTimeoutMs,
            [&](int, const Workbook&) { ++handed; }, readers);
        QVERIFY(!read.Ok());
        QCOMPARE(read.failedIndex, 1);
        QVERIFY2(read.error.contains(file), qPrintable(read.error));
        QVERIFY(read.books.empty());
        QVERIFY(handed <= 1);  // nothing after the damaged file reaches the caller
    }
}

// However many readers share the files, the same books come back, handed over in file order.
void SyncImportTest::severalReadersReadAsOne() {
    QStringList files;
    for (int year = 2020; year <= 2025; ++year)
        files << Data(QStringLiteral("sync/operator/Joker_%1.xlsx").arg(year))
              << Data(QStringLiteral("sync/real-xls/Joker_%1.xls").arg(year));
    const WorkbookReadResult one =
        ReadWorkbooks(QStringLiteral(NUMVIO_READER_PATH), files, kReaderTimeoutMs, {}, 1);
    QVERIFY2(one.Ok(), qPrintable(one.error));
    QCOMPARE(one.books.size(), size_t(files.size()));
    for (int readers : {2, 3, 12, 20}) {
        const WorkbookReadResult kept =
            ReadWorkbooks(QStringLiteral(NUMVIO_READER_PATH), files, kReaderTimeoutMs, {}, readers);
        QVERIFY2(kept.Ok(), qPrintable(kept.error));
        QVERIFY(kept.books == one.books);
        std::vector<int> order;
        const WorkbookReadResult handed = ReadWorkbooks(
            QStringLiteral(NUMVIO_READER_PATH), files, kReaderTimeoutMs,
            [&](int index, const Workbook& book) {
                QVERIFY(book == one.books[static_cast<size_t>(index)]);
                order.push_back(index);
            },
            readers);
        QVERIFY2(handed.Ok(), qPrintable(handed.error));
        QVERIFY(handed.books.empty());
        std::vector<int> inOrder(static_cast<size_t>(files.size()));
        std::iota(inOrder.begin(), inOrder.end(), 0);
        QCOMPARE(order, inOrder);
    }
}

// A fuzz harness hands the reader an open file or bytes in memory rather than a path.
void SyncImportTest::openFileAndBytesReadAsThePath_data() {
    QTest::addColumn<QString>("file");
    QTest::addRow("xls") << "sync/real-xls/Joker_2023.xls";
    QTest::addRow("xlsx") << "sync/operator/Joker_2023.xlsx";
    QTest::addRow("damaged xls") << "sync/broken/garbage.xls";
    QTest::addRow("damaged xlsx") << "sync/broken/truncated.xlsx";
}

void SyncImportTest::openFileAndBytesReadAsThePath() {
    QFETCH(QString, file);
    const QByteArray path = QFile::encodeName(Data(file));
    // What the reader would write for the file, failure code and all.
    auto written = [](workbookfile::Failure failure, const workbookfile::RawWorkbook& book) {
        std::string out;
        readeroutput::AppendFailure(out, 0, failure);
        readeroutput::AppendWorkbook(out, book);
        return out;
    };
    workbookfile::RawWorkbook byPath;
    const std::string expected = written(workbookfile::Read(path.constData(), byPath), byPath);
    QVERIFY(expected.size() > 1000 || file.contains("broken"));

    const int fd = open(path.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    workbookfile::RawWorkbook byFd;
    const std::string fromFd = written(workbookfile::ReadFd(fd, byFd), byFd);
    QVERIFY(fcntl(fd, F_GETFD) != -1);  // still the caller's
    close(fd);
    QCOMPARE(fromFd, expected);

    if (!file.endsWith(".xlsx")) return;
    QFile f(Data(file));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    workbookfile::RawWorkbook fromBytes;
    QCOMPARE(written(workbookfile::ReadXlsxBytes(bytes.constData(),
                                                 static_cast<size_t>(bytes.size()), fromBytes),
                     fromBytes),
             expected);
}

// The reader hands FreeXL a file it opened as /proc/self/fd/N, read into memory; the fuzz
// harness does so without looking at the bytes first. An empty file has no memory to read
// from: refused, without copying from nowhere (a sanitizer build stops on that).
void SyncImportTest::emptyOpenFileToTheXlsParser() {
    const int fd = open(QFile::encodeName(Data("sync/broken/empty.xls")).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    workbookfile::RawWorkbook book;
    QVERIFY(workbookfile::ReadXls(path.c_str(), book) != workbookfile::Failure::None);
    QVERIFY(book.sheets.empty());
    close(fd);
}

QTEST_GUILESS_MAIN(SyncImportTest)
// The program decodes the reader's output as it comes, in whatever pieces the pipe gives: any
// cut, even inside a line or a UTF-8 character, decodes as the whole output does, and each
// workbook is handed over once, in order, as soon as its end record is in.
void SyncImportTest::decoderInPiecesAsWhole_data() {
    QTest::addColumn<QByteArray>("output");
    QProcess reader;
    QStringList files{QStringLiteral("--read-workbooks")};
    for (int year = 2020; year <= 2025; ++year)
        files << Data(QStringLiteral("sync/real-xls/Joker_%1.xls").arg(year));
    reader.start(QStringLiteral(NUMVIO_READER_PATH), files);
    QVERIFY(reader.waitForFinished(30000));
    const QByteArray six = reader.readAllStandardOutput();
    QVERIFY(six.size() > 10000);
    QTest::addRow("six workbooks") << six;
    QTest::addRow("last line without its end") << six.chopped(1);
    QTest::addRow("cut inside a workbook") << six.left(six.size() / 2);
    QTest::addRow("failure after one workbook")
        << six.left(six.indexOf("K\t0\n") + 4) + "F\t1\nX\t1\t2\nF\t2\n";
    QTest::addRow("malformed after one workbook")
        << six.left(six.indexOf("K\t0\n") + 4) + "F\t1\nS\tx\nR\t1\tbad\nK\t1\n";
}

void SyncImportTest::decoderInPiecesAsWhole() {
    QFETCH(QByteArray, output);
    const readerprotocol::Decoded whole = readerprotocol::Decode(output);
    for (const qsizetype piece : {qsizetype{1}, qsizetype{7}, qsizetype{4096}, output.size()}) {
        std::vector<int> handed;
        std::vector<Workbook> books;
        qsizetype fed = 0;
        readerprotocol::Decoder decoder([&](int index, const Workbook& book) {
            handed.push_back(index);
            books.push_back(book);
            // Handed over no later than the piece holding its end record.
            // (A last end record without its line feed is seen only when the output ends.)
            const QByteArray end = "K\t" + QByteArray::number(index) + "\n";
            const qsizetype endAt = output.indexOf(end);
            QVERIFY(endAt < 0 ? fed == output.size() : endAt + end.size() > fed - piece);
        });
        for (fed = 0; fed < output.size();) {
            const qsizetype size = std::min(piece, output.size() - fed);
            fed += size;
            decoder.Feed(QByteArrayView(output).sliced(fed - size, size));
        }
        const readerprotocol::Decoded pieces = decoder.Finish();
        QVERIFY(books == whole.books);
        QVERIFY(pieces.books.empty());
        QCOMPARE(pieces.read, whole.read);
        QCOMPARE(pieces.lastBegun, whole.lastBegun);
        QCOMPARE(pieces.failedIndex, whole.failedIndex);
        QCOMPARE(pieces.failureCode, whole.failureCode);
        QCOMPARE(pieces.malformed, whole.malformed);
        std::vector<int> expected(whole.books.size());
        std::iota(expected.begin(), expected.end(), 0);
        QVERIFY(handed == expected);
    }
}

// However the reader process ends, the program hears of it, keeps what it wrote and leaves no
// child behind; a child that closes its output but does not end is still stopped at the
// deadline.
void SyncImportTest::readerChildEndsEveryWay_data() {
    using Outcome = ReaderChild::Outcome;
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<int>("maxOutput");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QByteArray>("output");
    QTest::addRow("clean end") << QByteArray("printf abc") << 20000 << 100 << Outcome::ExitedCleanly
                               << QByteArray("abc");
    QTest::addRow("no environment, no input")
        << QByteArray(R"(printf "[%s]" "$HOME"; cat)") << 20000 << 100 << Outcome::ExitedCleanly
        << QByteArray("[]");
    QTest::addRow("exit code") << QByteArray("printf abc; exit 3") << 20000 << 100
                               << Outcome::Failed << QByteArray("abc");
    QTest::addRow("killed") << QByteArray("printf abc; kill -SEGV $$") << 20000 << 100
                            << Outcome::Failed << QByteArray("abc");
    QTest::addRow("past the deadline") << QByteArray("printf abc; exec sleep 30") << 300 << 100
                                       << Outcome::TimedOut << QByteArray("abc");
    QTest::addRow("output closed, still running")
        << QByteArray("exec >&-; exec sleep 30") << 300 << 100 << Outcome::TimedOut << QByteArray();
    QTest::addRow("too much output")
        << QByteArray("yes") << 20000 << 100000 << Outcome::TooMuchOutput << QByteArray();
}

void SyncImportTest::readerChildEndsEveryWay() {
    QFETCH(QByteArray, script);
    QFETCH(int, timeoutMs);
    QFETCH(int, maxOutput);
    QFETCH(ReaderChild::Outcome, outcome);
    QFETCH(QByteArray, output);
    ReaderChild child("/bin/sh", {"-c", script});
    QVERIFY(child.Started());
    QCOMPARE(child.Run(timeoutMs, maxOutput), outcome);
    if (outcome == ReaderChild::Outcome::TooMuchOutput)
        QVERIFY(child.Output().size() > maxOutput);
    else
        QCOMPARE(child.Output(), output);
    QCOMPARE(ReaderChild("/nonexistent/reader", {}).Started(), false);

    // Run beside another child, it ends the same way and the other is not held up by it; only
    // output past the limit ends both, and the other is told that it was stopped.
    const bool overflow = outcome == ReaderChild::Outcome::TooMuchOutput;
    ReaderChild again("/bin/sh", {"-c", script});
    ReaderChild other("/bin/sh", {"-c", overflow ? "exec sleep 30" : "printf ok"});
    const auto outcomes = ReaderChild::RunAll({&other, &again}, timeoutMs, maxOutput);
    QCOMPARE(outcomes.size(), size_t(2));
    QCOMPARE(outcomes[1], outcome);
    QCOMPARE(outcomes[0],
             overflow ? ReaderChild::Outcome::Stopped : ReaderChild::Outcome::ExitedCleanly);
    if (!overflow) QCOMPARE(other.Output(), QByteArray("ok"));
}

#include "test_sync_import.moc"
