/*
 * These tests cover the shared helpers: Greek-style number and date texts, reading numbers back,
 * counting and rounding, the seeded random source, Pause and the choice of data folder. The quick
 * number reader is held to the general one by comparing exact bit patterns over chosen texts, over
 * every Basic Multilingual Plane code unit in several contexts, and over 200000 seeded random
 * texts. The folder tests build trees under a temporary prefix with QStandardPaths in test mode.
 */
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/DataFolder.h"
#include "common/GreekFormat.h"
#include "common/Numeric.h"
#include "common/Pause.h"
#include "common/RandomSource.h"

namespace {

// A reading as its exact bits, so that -0 and 0 differ; nothing as an empty text.
QString Bits(const std::optional<double>& value) {
    // %a never yields an empty text, so an empty result can only mean no value.
    return value ? QString::asprintf("%a", *value) : QString();
}

}  // namespace

class CommonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void greekTexts_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Fixed2 always gives two decimals after a comma and no grouping. Grouped rounds to a
        // whole number, pads with zeros to the given digit count and groups with dots, so 750 with
        // 4 gives 0.750.
        QTest::addRow("0.00 of 0.3") << greek::Fixed2(0.3) << "0,30";
        QTest::addRow("0.00 of 75.6") << greek::Fixed2(75.6) << "75,60";
        QTest::addRow("0.00 has no groups") << greek::Fixed2(1234567.891) << "1234567,89";
        QTest::addRow("0,000 of 750") << greek::Grouped(750, 4) << "0.750";
        QTest::addRow("0,000 of 3000000") << greek::Grouped(3000000, 4) << "3.000.000";
        QTest::addRow("0,000 rounds") << greek::Grouped(3162675.5, 4) << "3.162.676";
        QTest::addRow("00,000,000") << greek::Grouped(1234567, 8) << "01.234.567";
        QTest::addRow("date") << greek::Date(QDate(2018, 3, 12)) << "12/03/2018";
        // FormatPairs writes each two-digit pair without its leading zero, padded with a space, so
        // 05 becomes " 5". Pad2 pads on the right.
        QTest::addRow("pairs of five") << FormatPairs("0512233445") << " 5,12,23,34,45";
        QTest::addRow("one pair") << FormatPairs("07") << " 7";
        QTest::addRow("two pairs") << FormatPairs("1219") << "12,19";
        QTest::addRow("empty slot") << FormatPairs("0000000000") << " 0, 0, 0, 0, 0";
        QTest::addRow("two digits") << TwoDigits(7) + TwoDigits(45) << "0745";
        QTest::addRow("Pad2") << Pad2(5) + "|" + Pad2(12) << "5 |12";
    }
    void greekTexts() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void greekNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");  // NaN: not a number
        const double no = std::nan("");
        // Dots group thousands, a comma starts the decimals and surrounding blanks are trimmed. A
        // dot followed by only two digits is rejected, as are letters, a lone dash and the empty
        // text.
        QTest::addRow("decimal comma") << "1,25" << 1.25;
        QTest::addRow("thousands") << "1.250" << 1250.0;
        QTest::addRow("operator amount") << "3.000.000,00" << 3000000.0;
        QTest::addRow("half") << "3.162.675,5" << 3162675.5;
        QTest::addRow("blanks around") << "  4.405.871 " << 4405871.0;
        QTest::addRow("negative") << "-2,5" << -2.5;
        QTest::addRow("letters") << "abc" << no;
        QTest::addRow("dash") << "-" << no;
        QTest::addRow("misplaced group") << "1.25" << no;
        QTest::addRow("empty") << "" << no;
    }
    void greekNumbers() {
        QFETCH(QString, text);
        QFETCH(double, value);
        const auto parsed = greek::ParseNumber(text);
        if (std::isnan(value)) {
            QVERIFY(!parsed.has_value());
        } else {
            QVERIFY(parsed.has_value());
            QCOMPARE(*parsed, value);
        }
    }

    // The operator's plain shapes are read by hand; the hand reading must never differ from
    // the general one, least of all on the shapes it hands over.
    void quickNumbersAgreeWithGeneral_data() {
        QTest::addColumn<QString>("text");
        // The comparison is on exact bits, so both readers must agree on rejecting a text, on the
        // sign of zero in -0 and -0,0, and on how digits past a double's precision round.
        const QStringList texts = {
            // the operator's shapes
            "2227", "1.356.178", "2.432.537,5", "19.890.009,46", "-", "ΤΖΑΚ-ΠΟΤ",
            // blanks, ASCII and not
            "", "   ", " 27 ", "\t27\n", "\u00a027", "27\u2003", "1 234", "1\t234",
            // signs, zeros, groups and commas out of place
            "007", "-0", "-0,0", "0,1", "-2,5", "+5", "--5", "5-", "-.5", "1.", "1.2345",
            "12.345.67", "1234.567", ".123", "1,", ",5", "1,2,3", "1,2.3", "1.234,5.6", "-,-",
            "...",
            // what only a full conversion knows
            "1e5", "1E5", "inf", "-inf", "nan",
            // digits and signs of other scripts, Greek letters
            "\u0663", "1\u0663", "\u0661.\u0662\u0663\u0664", "\uff11", "−5", "½", "α1", "ΤΖΑΚ",
            "ΤΖΑΚ ΠΟΤ", "Ͳ",
            // as many digits as a double holds exactly, and more
            "123456789012345", "1234567890123456", "999.999.999.999.999", "9.007.199.254.740.993",
            "9.007.199.254.740.993,5", "98765432109876543210", "4.611.686.018.427.387.903,3",
            "0,000000000000001", "0,1234567890123456", "0,12345678901234567", "1.234.567.890,12345",
            "1" + QString(400, u'0')};
        for (const QString& t : texts)
            QTest::addRow("%s", qPrintable(t.isEmpty() ? QStringLiteral("(empty)") : t)) << t;
    }
    void quickNumbersAgreeWithGeneral() {
        QFETCH(QString, text);
        QCOMPARE(Bits(greek::ParseNumber(text)), Bits(greek::ParseNumberGeneral(text)));
    }

    // Every character of the Basic Multilingual Plane around the operator's shapes, and many
    // texts made of the characters the hand reading knows.
    void quickNumbersAgreeWithGeneralEverywhere() {
        // Each code unit from 1 to 0xFFFF, lone surrogate halves included, goes into seven
        // contexts, 458745 texts in all; the failure message gives the code in hex.
        const std::vector<std::pair<QString, QString>> around = {
            {"", ""}, {"1", ""}, {"", "1"}, {"-", ""}, {"ΤΖ", ""}, {"1.23", ""}, {"1,", "5"}};
        for (char32_t u = 1; u <= 0xFFFF; ++u) {
            for (const auto& [before, after] : around) {
                const QString text = before + QChar(static_cast<char16_t>(u)) + after;
                QVERIFY2(Bits(greek::ParseNumber(text)) == Bits(greek::ParseNumberGeneral(text)),
                         qPrintable(QString::number(static_cast<uint>(u), 16) + " in " + text));
            }
        }
        // Digits 0 to 5, the comma, the dot and the dash appear twice among the pieces, so they
        // come up more often. Next() stays below 1, so lengths run from 0 to 25 and each index
        // stays inside pieces. Seed 7 repeats the same texts on every run.
        const QString pieces = QStringLiteral("0123456789012345.,,..-- Τ");
        SeededRandom random(7);
        for (int i = 0; i < 200000; ++i) {
            QString text;
            const int size = static_cast<int>(random.Next() * 26);
            for (int k = 0; k < size; ++k)
                text += pieces[static_cast<qsizetype>(random.Next() *
                                                      static_cast<double>(pieces.size()))];
            QVERIFY2(Bits(greek::ParseNumber(text)) == Bits(greek::ParseNumberGeneral(text)),
                     qPrintable(text));
        }
    }

    void counting() {
        // Comb5(n) is n choose 5, for example 9 choose 5 = 126. RoundHalfEven sends ties to the
        // even neighbour: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
        QCOMPARE(Factorial(0), 1.0);
        QCOMPARE(Factorial(10), 3628800.0);
        QCOMPARE(Comb5(5), 1.0);
        QCOMPARE(Comb5(9), 126.0);
        QCOMPARE(Comb5(45), 1221759.0);
        QCOMPARE(RoundHalfEven(2.5), 2LL);
        QCOMPARE(RoundHalfEven(3.5), 4LL);
        QCOMPARE(RoundHalfEven(-0.5), 0LL);
        QCOMPARE(RoundHalfEven(7.49), 7LL);
    }

    void randomStaysBelowOne() {
        SeededRandom r(42);
        for (int i = 0; i < 100000; ++i) {
            const double x = r.Next();
            QVERIFY(x >= 0.0 && x < 1.0);
        }
    }

    void pauseProcessesEventsOnlyWhenWaiting() {
        bool fired = false;
        // The zero-delay timer fires only while events are processed: Pause(0) returns without
        // processing them, while a positive pause does.
        QTimer::singleShot(0, [&] { fired = true; });
        Pause(0);
        QVERIFY(!fired);
        Pause(0.05);
        QVERIFY(fired);
    }

    // Where jdata.mdb lives, by what surrounds the executable's folder.
    void dataFolderChoice_data() {
        QTest::addColumn<QString>("programFolder");  // below a fresh temporary prefix
        QTest::addColumn<QStringList>("made");       // folders (ending in "/") and files made
        QTest::addColumn<bool>("perUser");
        // The per-user folder is expected only for a folder named bin with this program's own
        // desktop entry in share/applications beside it, or for a missing folder; every other
        // layout keeps the data beside the executable.
        const QString entry = QStringLiteral("share/applications/%1.desktop").arg(NUMVIO_APP_ID);
        QTest::addRow("build folder") << "build" << QStringList{"build/"} << false;
        QTest::addRow("bin/ of a copy without share/") << "bin" << QStringList{"bin/"} << false;
        QTest::addRow("bin/ beside another program's entry")
            << "bin" << QStringList{"bin/", "share/applications/other.desktop"} << false;
        QTest::addRow("entry beside a folder not named bin")
            << "numvio" << QStringList{"numvio/", entry} << false;
        QTest::addRow("installed: bin/ with the entry in share/")
            << "bin" << QStringList{"bin/", entry} << true;
        QTest::addRow("missing folder") << "gone" << QStringList() << true;
    }
    void dataFolderChoice() {
        QFETCH(QString, programFolder);
        QFETCH(QStringList, made);
        QFETCH(bool, perUser);
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir root;
        const QDir prefix(root.path());
        for (const QString& path : made) {
            // Paths ending in / are folders. For a file, its parent folder is made first, then an
            // empty file is created.
            QVERIFY(prefix.mkpath(path.endsWith('/') ? path : QFileInfo(path).path()));
            QFile file(prefix.filePath(path));
            QVERIFY(path.endsWith('/') || file.open(QIODevice::WriteOnly));
        }
        const QString folder = prefix.filePath(programFolder);
        const QString chosen = ResolveDataFolder(folder);
        const QString userFolder =
            QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // Both sides are cleaned, so separators do not decide the comparison. The chosen folder
        // must exist afterwards, the per-user one included.
        QCOMPARE(chosen, perUser ? userFolder : QDir::cleanPath(folder));
        QVERIFY(QDir(chosen).exists());
        // An installed prefix is not even probed: its bin/ stays empty.
        if (perUser && !made.isEmpty())
            QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
    }
};

QTEST_GUILESS_MAIN(CommonTest)
#include "test_common.moc"
