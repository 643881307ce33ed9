// The print window: rows and ticks, what goes to the printer, and the PDF when there is none.
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "printing/PrintWindow.h"
#include "printing/QtPrinter.h"
#include "printing/RecordingPrinter.h"
#include "settings/WindowTestKit.h"
#include "ticket/MyColumns.h"
#include "widgets/QtGreek.h"

namespace {

// Five columns: slots 0..4 filled (slot 0 newest), slot 5 empty.
MyColumns FiveColumns() {
    MyColumns c;
    c.Push("0102030405", "01");
    c.Push("1011121314", "02");
    c.Push("2021222324", "03");
    c.Push("101112131415", "1219");
    c.Push("4041424344", "20");
    return c;
}

template <typename T>
T* Child(QWidget& w, const QString& name) {
    T* child = w.findChild<T*>(name);
    if (!child) qFatal("no child %s", qPrintable(name));
    return child;
}

void Tick(QWidget& w, int slot) {
    Child<QCheckBox>(w, QStringLiteral("Check1(%1)").arg(slot))->click();
}
void PressPrint(QWidget& w) {
    Child<QToolButton>(w, "Command1")->click();
}

}  // namespace

class PrintWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rowsAndTicks() {
        const MyColumns columns = FiveColumns();
        RecordingPrinter printer;
        RecordingPrompter prompter;
        PrintWindow w(columns, printer, prompter);
        QCOMPARE(w.objectName(), QStringLiteral("Form5"));
        QCOMPARE(Child<QLabel>(w, "Label2(1)")->text(),
                 QStringLiteral("10,11,12,13,14,15 | 12,19"));
        QCOMPARE(Child<QLabel>(w, "Label1(1)")->text(), QStringLiteral("Β"));
        QCOMPARE(Child<QLabel>(w, "Label3")->text(), QStringLiteral("Office printer"));
        for (const char* name : {"Check1(5)", "Label1(5)", "Label2(5)"})
            QVERIFY(!Child<QWidget>(w, name)->isVisibleTo(&w));
        QVERIFY(Child<QWidget>(w, "Check1(4)")->isVisibleTo(&w));
        QVERIFY(!Child<QRadioButton>(w, "Option1(1)")->isEnabled());
        QVERIFY(!Child<QRadioButton>(w, "Option1(2)")->isEnabled());

        auto* text = Child<QLabel>(w, "Label2(2)");
        auto* tag = Child<QLabel>(w, "Labelzz(2)");
        QVERIFY(!tag->isVisibleTo(&w));
        Tick(w, 2);
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(tag->isVisibleTo(&w));
        QCOMPARE(tag->text(), QStringLiteral("Γ"));
        Tick(w, 2);
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(64, 64, 64));
        QVERIFY(!tag->isVisibleTo(&w));

        QSignalSpy returns(&w, &PrintWindow::returnRequested);
        Child<QToolButton>(w, "Command9")->click();
        QCOMPARE(returns.count(), 1);
    }

    void printsTickedRowsInSlotOrder() {
        const MyColumns columns = FiveColumns();
        RecordingPrinter printer;
        RecordingPrompter prompter;
        PrintWindow w(columns, printer, prompter);
        Tick(w, 4);
        Tick(w, 1);
        PressPrint(w);
        QStringList printed;
        for (const auto& line : printer.lines)
            if (line.font.startsWith(QLatin1String("Courier")) && !line.text.isEmpty())
                printed << line.text;
        QCOMPARE(printed, (QStringList{"10,11,12,13,14,15 | 12,19", " 1, 2, 3, 4, 5 |  1"}));
        QCOMPARE(printer.orientation, Printer::Orientation::Portrait);
        QVERIFY(printer.outputFile.isEmpty());
        QVERIFY(prompter.messages.empty());

        // The same selection can go out again, now on landscape paper.
        Child<QRadioButton>(w, "Option2(1)")->click();
        PressPrint(w);
        QCOMPARE(printer.ends, 2);
        QCOMPARE(printer.orientation, Printer::Orientation::Landscape);
    }

    void refusals_data() {
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("endError");
        QTest::addColumn<QString>("message");
        QTest::addRow("nothing ticked") << false << "Office printer"
                                        << ""
                                        << "Πρέπει να επιλεγεί μία τουλάχιστον στήλη";
        QTest::addRow("printer error") << true << "Office printer"
                                       << "Ο εκτυπωτής δεν απαντά"
                                       << "Η εκτύπωση απέτυχε.\n\nΟ εκτυπωτής δεν απαντά";
    }
    void refusals() {
        QFETCH(bool, tick);
        QFETCH(QString, message);
        const MyColumns columns = FiveColumns();
        RecordingPrinter printer;
        QFETCH(QString, device);
        QFETCH(QString, endError);
        printer.device = device;
        printer.endError = endError;
        RecordingPrompter prompter;
        PrintWindow w(columns, printer, prompter);
        if (tick) Tick(w, 0);
        PressPrint(w);
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].text, message);
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QCOMPARE(Child<QCheckBox>(w, "Check1(0)")->isChecked(), tick);
    }

    void noPrinterOffersAPdf_data() {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("ends");
        QTest::addRow("saved") << true << "/tmp/x.pdf" << 1;
        QTest::addRow("declined") << false << "/tmp/x.pdf" << 0;
        QTest::addRow("no file chosen") << true << "" << 0;
    }
    void noPrinterOffersAPdf() {
        QFETCH(bool, answer);
        QFETCH(QString, chosen);
        const MyColumns columns = FiveColumns();
        RecordingPrinter printer;
        printer.device.clear();
        RecordingPrompter prompter;
        prompter.answer = answer;
        PrintWindow w(columns, printer, prompter);
        w.SetPdfPathChooser([&](QWidget*, const QString&) { return chosen; });
        QVERIFY(Child<QLabel>(w, "Label3")
                    ->text()
                    .startsWith(QStringLiteral("Δεν υπάρχει προεπιλεγμένος εκτυπωτής")));
        Tick(w, 0);
        PressPrint(w);
        QCOMPARE(prompter.questions.size(), 1);
        QTEST(printer.ends, "ends");
        if (printer.ends) {
            QCOMPARE(printer.outputFile, chosen);
            QCOMPARE(prompter.messages.size(), size_t{1});
            QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Information);
        } else {
            QVERIFY(prompter.messages.empty());
        }
    }

    // Qt's own file dialog and buttons speak Greek once the catalogue is installed.
    void qtTextsAreGreek_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("greek");
        QTest::addRow("replace question") << "QFileDialog"
                                          << "%1 already exists.\nDo you want to replace it?"
                                          << "Το αρχείο %1 υπάρχει ήδη.\nΝα αντικατασταθεί;";
        QTest::addRow("file name") << "QFileDialog"
                                   << "File &name:"
                                   << "&Όνομα αρχείου:";
        QTest::addRow("save button") << "QFileDialog"
                                     << "&Save"
                                     << "&Αποθήκευση";
        QTest::addRow("yes") << "QPlatformTheme"
                             << "&Yes"
                             << "&Ναι";
        QTest::addRow("no") << "QPlatformTheme"
                            << "&No"
                            << "Ό&χι";
        QTest::addRow("cancel") << "QPlatformTheme"
                                << "Cancel"
                                << "Άκυρο";
        QTest::addRow("paste in a text box") << "QLineEdit"
                                             << "&Paste"
                                             << "&Επικόλληση";
    }
    void qtTextsAreGreek() {
        QFETCH(QString, context);
        QFETCH(QString, english);
        static const bool installed = InstallQtGreek();
        QVERIFY(installed);
        QTEST(QCoreApplication::translate(qPrintable(context), qPrintable(english)), "greek");
    }

    // A name typed without a suffix is saved as .pdf, and the next opening proposes its folder.
    void pdfNameAndFolderCarryOver() {
        QTemporaryDir dir;
        const MyColumns columns = FiveColumns();
        RecordingPrinter printer;
        printer.device.clear();
        RecordingPrompter prompter;
        {
            PrintWindow w(columns, printer, prompter);
            w.SetPdfPathChooser([&](QWidget*, const QString&) { return dir.filePath("columns"); });
            Tick(w, 0);
            PressPrint(w);
        }
        QCOMPARE(printer.outputFile, dir.filePath("columns.pdf"));
        QString proposed;
        PrintWindow again(columns, printer, prompter);
        again.SetPdfPathChooser([&](QWidget*, const QString& suggested) {
            proposed = suggested;
            return QString();
        });
        Tick(again, 0);
        PressPrint(again);
        QCOMPARE(proposed, dir.filePath("Numvio.pdf"));
    }

    // The real printer path with no printer installed: a PDF file with one page.
    void realPdf_data() {
        QTest::addColumn<int>("orientationOption");
        QTest::addRow("portrait") << 0;
        QTest::addRow("landscape") << 1;
    }
    void realPdf() {
        QFETCH(int, orientationOption);
        QTemporaryDir dir;
        const QString path = dir.filePath("Numvio.pdf");
        const MyColumns columns = FiveColumns();
        QtPrinter printer(QString{});
        RecordingPrompter prompter;
        PrintWindow w(columns, printer, prompter);
        w.SetPdfPathChooser([&](QWidget*, const QString&) { return path; });
        Tick(w, 1);
        Child<QRadioButton>(w, QStringLiteral("Option2(%1)").arg(orientationOption))->click();
        PressPrint(w);
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Information);
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QCOMPARE(bytes.count("/Type /Page\n"), 1);
        const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
        const auto m = box.match(QString::fromLatin1(bytes));
        QVERIFY(m.hasMatch());
        const bool landscape = m.captured(1).toDouble() > m.captured(2).toDouble();
        QCOMPARE(landscape, orientationOption == 1);
    }

    void unwritablePdfIsReported() {
        QTemporaryDir dir;
        const MyColumns columns = FiveColumns();
        QtPrinter printer(QString{});
        RecordingPrompter prompter;
        PrintWindow w(columns, printer, prompter);
        w.SetPdfPathChooser(
            [&](QWidget*, const QString&) { return dir.filePath("missing/folder/x.pdf"); });
        Tick(w, 0);
        PressPrint(w);
        QCOMPARE(prompter.messages.size(), size_t{1});
        QCOMPARE(prompter.messages[0].icon, Prompter::Icon::Critical);
        QVERIFY(prompter.messages[0].text.contains(QStringLiteral("x.pdf")));
    }
};

QTEST_MAIN(PrintWindowTest)
#include "test_print_window.moc"
