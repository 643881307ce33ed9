// The printed page, as the printer operations receive it.
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "printing/PdfTarget.h"
#include "printing/PrintLayout.h"
#include "printing/RecordingPrinter.h"
#include "ticket/MyColumns.h"

class PrintLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void columnText_data() {
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("joker");
        QTest::addColumn<QString>("text");
        QTest::addRow("one column") << "1012253341"
                                    << "20"
                                    << "10,12,25,33,41 | 20";
        QTest::addRow("a blank for a small number") << "0512253341"
                                                    << "07"
                                                    << " 5,12,25,33,41 |  7";
        QTest::addRow("a system") << "101112131415"
                                  << "1219"
                                  << "10,11,12,13,14,15 | 12,19";
    }
    void columnText() {
        QFETCH(QString, main);
        QFETCH(QString, joker);
        MyColumns columns;
        columns.Push(main, joker);
        QTEST(printing::ColumnText(columns, 0), "text");
    }

    void page() {
        RecordingPrinter p;
        const QString error =
            printing::PrintColumns(p, {"10,11,12,13,14,15 | 12,19", " 5,12,25,33,41 | 20"},
                                   Printer::Orientation::Landscape);
        QVERIFY(error.isEmpty());
        const QString rule(66, QLatin1Char('_'));
        QCOMPARE(p.Page(), (QStringList{
                               "",
                               "",
                               "50|Arial 14 bold|Numvio by Brightfold Software",
                               "",
                               "50|Arial 14|Επιλεγμένοι Αριθμοί για το παιχνίδι του ΟΠΑΠ, Τζόκερ",
                               "",
                               "50|Arial 14|" + rule,
                               "",
                               "50|Courier new 12|10,11,12,13,14,15 | 12,19",
                               "",
                               "50|Courier new 12| 5,12,25,33,41 | 20",
                               "",
                               "50|Arial 14|" + rule,
                           }));
        // The header stands at the same place whatever came before; then each line goes lower.
        QCOMPARE(p.lines[2].y, 100);
        for (size_t k = 3; k < p.lines.size(); ++k) QVERIFY(p.lines[k].y > p.lines[k - 1].y);
        QCOMPARE(p.orientation, Printer::Orientation::Landscape);
        QVERIFY(!p.orientationAfterLines);
        QCOMPARE(p.ends, 1);
    }

    void printerErrorComesBack() {
        RecordingPrinter p;
        p.endError = QStringLiteral("χωρίς χαρτί");
        QCOMPARE(printing::PrintColumns(p, {"x"}, Printer::Orientation::Portrait),
                 QStringLiteral("χωρίς χαρτί"));
    }

    void pdfSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addRow("no suffix") << "/home/p/columns"
                                   << "/home/p/columns.pdf";
        QTest::addRow("a trailing point") << "/home/p/columns."
                                          << "/home/p/columns.pdf";
        QTest::addRow(".pdf kept") << "/home/p/columns.pdf"
                                   << "/home/p/columns.pdf";
        QTest::addRow("another suffix kept") << "/home/p/columns.PDF"
                                             << "/home/p/columns.PDF";
        QTest::addRow("a point in a folder name") << "/home/p.q/columns"
                                                  << "/home/p.q/columns.pdf";
        QTest::addRow("cancelled") << ""
                                   << "";
    }
    void pdfSuffix() {
        QFETCH(QString, typed);
        QTEST(pdftarget::WithPdfSuffix(typed), "saved");
    }

    // Home, then Documents once it exists, then the folder of the last PDF while it exists.
    void pdfFolderProposed() {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        QCOMPARE(pdftarget::SuggestedFolder(), QDir::homePath());
        QVERIFY(QDir(home.path()).mkdir("Documents"));
        QCOMPARE(pdftarget::SuggestedFolder(), home.filePath("Documents"));
        QVERIFY(QDir(home.path()).mkdir("tickets"));
        pdftarget::Remember(home.filePath("tickets/columns.pdf"));
        QCOMPARE(pdftarget::SuggestedFolder(), home.filePath("tickets"));
        QVERIFY(QDir(home.filePath("tickets")).removeRecursively());
        QCOMPARE(pdftarget::SuggestedFolder(), home.filePath("Documents"));
        qputenv("HOME", oldHome);
    }
};

QTEST_GUILESS_MAIN(PrintLayoutTest)
#include "test_print_layout.moc"
