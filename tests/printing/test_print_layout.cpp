// The printed page, as the printer operations receive it.
#include <QTest>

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
};

QTEST_GUILESS_MAIN(PrintLayoutTest)
#include "test_print_layout.moc"
