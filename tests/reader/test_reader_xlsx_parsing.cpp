// The .xlsx reader parses worksheets and shared strings with a quick scanner of their plain
// form and hands anything else to the general XML reader. Whatever the input, both ways must
// give the same workbook or the same failure: every workbook of the test data, and hand-made
// sheets at the edges of the plain form, are read both ways and compared.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include "XlsxParts.h"
#include "reader/SheetScanner.h"
#include "reader/WorkbookFile.h"

using workbookfile::ScanResult;

namespace {

constexpr char kSharedStrings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\">"
    "<si><t>x</t></si><si><t xml:space=\"preserve\"> y </t></si><si><t>z</t></si></sst>";

// A package of one worksheet, its shared strings and styles whose cell style 1 shows a date.
std::string Package(const QByteArray& sheet, const QByteArray& sharedStrings) {
    static const char kRoot[] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    static const char kWorkbook[] =
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Φύλλο\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    static const char kRels[] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/styles\" Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    static const char kStyles[] =
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/></cellXfs></styleSheet>";
    return xlsxparts::Pack({{"_rels/.rels", kRoot},
                            {"xl/workbook.xml", kWorkbook},
                            {"xl/_rels/workbook.xml.rels", kRels},
                            {"xl/styles.xml", kStyles},
                            {"xl/sharedStrings.xml", sharedStrings.toStdString()},
                            {"xl/worksheets/sheet1.xml", sheet.toStdString()}});
}

QByteArray Sheet(const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
           "<dimension ref=\"A1:Z9\"/><sheetData>" +
           rows + "</sheetData><pageMargins left=\"0.7\" right=\"0.7\"/></worksheet>";
}

// Cells to the right of the eleventh column, as the yearly workbooks have them.
const QByteArray kRight =
    "<c r=\"L1\" s=\"4\" t=\"s\"><v>1</v></c><c r=\"M1\" s=\"4\"/><c r=\"Z1\"><v>7</v></c>";

}  // namespace

class SyncXlsxParsingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTestWorkbook_data();
    void everyTestWorkbook();
    void handMadeSheets_data();
    void handMadeSheets();
};

void SyncXlsxParsingTest::everyTestWorkbook_data() {
    QTest::addColumn<QString>("path");
    const QDir data(qEnvironmentVariable("NUMVIO_TEST_DATA"));
    QDirIterator it(data.path(), {"*.xlsx"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QTest::addRow("%s", qPrintable(data.relativeFilePath(path))) << path;
    }
}

void SyncXlsxParsingTest::everyTestWorkbook() {
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const xlsxparts::TwoReads reads = xlsxparts::ReadBothWays(bytes.constData(), bytes.size());
    QCOMPARE(QString::fromStdString(reads.quick), QString::fromStdString(reads.general));
}

void SyncXlsxParsingTest::handMadeSheets_data() {
    QTest::addColumn<QByteArray>("sheet");
    QTest::addColumn<QByteArray>("sharedStrings");
    // What the scanner makes of the sheet alone: read, damaged, or handed over.
    QTest::addColumn<int>("scan");
    const auto add = [&](const char* name, const QByteArray& sheet, ScanResult scan,
                         const QByteArray& strings = kSharedStrings) {
        QTest::addRow("%s", name) << sheet << strings << static_cast<int>(scan);
    };
    add("plain",
        Sheet("<row r=\"1\" spans=\"1:27\"><c r=\"A1\" s=\"1\" t=\"s\"><v>0</v></c>"
              "<c r=\"B1\" s=\"3\"/><c r=\"C1\"><v>12.5</v></c><c r=\"K1\" t=\"s\"><v>1</v></c>" +
              kRight + "</row><row r=\"3\"><c r=\"A3\" t=\"s\"><v>2</v></c></row>"),
        ScanResult::Read);
    add("numbers and dates",
        Sheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45292</v></c><c r=\"B1\" s=\"1\"><v>-3</v></c>"
              "<c r=\"C1\"><v>45292</v></c><c r=\"D1\" s=\"9\"><v>1e3</v></c>"
              "<c r=\"E1\" t=\"b\"><v>1</v></c><c r=\"F1\" t=\"d\"><v>2024-02-29T00:00</v></c>"
              "<c r=\"G1\" t=\"d\"><v>2024-02-30</v></c><c r=\"H1\" t=\"e\"><v>#N/A</v></c>"
              "<c r=\"I1\" t=\"str\"><v> f </v></c></row>"),
        ScanResult::Read);
    add("a later cell replaces a date-styled number",
        Sheet("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45292</v></c>"
              "<c r=\"A1\" t=\"inlineStr\"><is><t>instead</t></is></c>"
              "<c r=\"B1\" t=\"inlineStr\"><is><t>first</t></is></c><c r=\"B1\" "
              "s=\"1\"><v>45293</v></c>"
              "</row>"),
        ScanResult::Read);
    add("entities and character references",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a &amp; b &lt;&gt;&quot;&apos;"
              " &#945;&#x3B2;&#x1F600;</t></is></c><c r=\"B1\" t=\"str\"><v>x&lt;y</v></c></row>"),
        ScanResult::Read);
    add("rich text and phonetic hints",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><rPr><b/><sz val=\"11\"/></rPr>"
              "<t>a</t></r>text between runs<rPh sb=\"0\" eb=\"1\"><t>hint</t></rPh>"
              "<r><t xml:space=\"preserve\"> b </t></r></is></c></row>"),
        ScanResult::Read);
    add("namespace prefixes",
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>p</x:t></x:is></x:c>"
        "<x:c r=\"B1\" t=\"s\"><x:v>2</x:v></x:c></x:row></x:sheetData></x:worksheet>",
        ScanResult::Read);
    add("rows and cells without references",
        Sheet("<row><c t=\"s\"><v>0</v></c><c/><c t=\"s\"><v>1</v></c></row>"
              "<row r=\"5\"><c><v>1</v></c><c r=\"D5\"><v>2</v></c><c><v>3</v></c></row><row/>"
              "<row><c r=\"B7\"><v>4</v></c></row>"),
        ScanResult::Read);
    add("attributes in any order, quoted either way, repeated",
        Sheet("<row   r='1' ><c t=\"s\" s='1' r=\"A1\" cm=\"1\"><v>2</v></c>"
              "<c r=\"Q1\" r=\"B1\" t=\"inlineStr\" t=\"str\"><v>last wins</v></c>"
              "<c r=\"C1\"\n t=\"s\"><f>A1</f><v>0</v><v>1</v></c></row>"),
        ScanResult::Read);
    add("empty values",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v/></c><c r=\"B1\" t=\"inlineStr\"><is/></c>"
              "<c r=\"C1\" t=\"inlineStr\"><v>no inline</v></c><c r=\"D1\" t=\"str\"><v></v></c>"
              "</row>"),
        ScanResult::Read);
    add("a blank value is no number", Sheet("<row r=\"1\"><c r=\"A1\"><v> </v></c></row>"),
        ScanResult::Damaged);
    add("rows out of order",
        Sheet("<row r=\"2\"><c r=\"A2\"><v>1</v></c></row><row r=\"1\"><c "
              "r=\"A1\"><v>1</v></c></row>"),
        ScanResult::Damaged);
    add("no row after the last possible one",
        Sheet("<row r=\"2147483647\"><c><v>1</v></c></row><row><c><v>2</v></c></row>"),
        ScanResult::Damaged);
    add("a cell of another row", Sheet("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"),
        ScanResult::Damaged);
    add("a cell beyond the last column", Sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
        ScanResult::Damaged);
    add("a shared string that is not there",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>"), ScanResult::Damaged);
    add("odd text right of the eleventh column",
        Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"L1\" t=\"str\"><v>&bogus; &#0; ]]> "
              "\r\n</v></c><c r=\"M1\"><v>2</v></c></row>"),
        ScanResult::Read);
    add("markup characters in an attribute",
        Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"M1\" x=\"<&amp;>\"><v>2</v></c></row>"),
        ScanResult::NotPlain);
    add("a second sheetData",
        Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData><sheetData>"
              "<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>"),
        ScanResult::Read);
    add("unknown entity", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&nbsp;</v></c></row>"),
        ScanResult::NotPlain);
    add("NUL character reference",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a&#0;b</v></c></row>"), ScanResult::NotPlain);
    add("surrogate character reference",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>&#xD800;</v></c></row>"),
        ScanResult::NotPlain);
    add("CDATA", Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v><![CDATA[<b>]]></v></c></row>"),
        ScanResult::NotPlain);
    add("CDATA right of the eleventh column",
        Sheet("<row r=\"1\"><c r=\"L1\" t=\"str\"><v><![CDATA[1]]></v></c></row>"),
        ScanResult::NotPlain);
    add("comment between rows",
        Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><!-- a row --><row r=\"2\"/>"),
        ScanResult::NotPlain);
    add("processing instruction",
        Sheet("<row r=\"1\"><?mso-application progid?><c r=\"A1\"><v>1</v></c></row>"),
        ScanResult::NotPlain);
    add("DOCTYPE",
        "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"1\">]>"
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>&e;</v></c></row></sheetData>"
        "</worksheet>",
        ScanResult::NotPlain);
    add("Latin-1 declared",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><worksheet><sheetData><row r=\"1\">"
        "<c r=\"A1\" t=\"inlineStr\"><is><t>caf\xe9</t></is></c></row></sheetData></worksheet>",
        ScanResult::NotPlain);
    add("byte order mark",
        "\xef\xbb\xbf<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
        "</sheetData></worksheet>",
        ScanResult::Read);
    add("carriage return in text",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a\r\nb\rc</t></is></c></row>"),
        ScanResult::NotPlain);
    add("tab in a reference", Sheet("<row r=\"1\"><c r=\"A1\t\"><v>1</v></c></row>"),
        ScanResult::NotPlain);
    add("tab in a style", Sheet("<row r=\"1\"><c r=\"A1\" s=\"1\t\"><v>45292</v></c></row>"),
        ScanResult::NotPlain);
    add("element inside a value",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>a<b>c</b>d</v></c></row>"),
        ScanResult::NotPlain);
    add("deeply nested right of the eleventh column",
        Sheet("<row r=\"1\"><c r=\"L1\">" + QByteArray("<a>").repeated(70) +
              QByteArray("</a>").repeated(70) + "</c></row>"),
        ScanResult::NotPlain);
    // Deeper than the stack would allow a reader that recursed.
    add("text nested three hundred thousand deep",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + QByteArray("<a>").repeated(300000) + "x" +
              QByteArray("</a>").repeated(300000) + "</v></c><c r=\"B1\" t=\"inlineStr\"><is>" +
              QByteArray("<r>").repeated(300000) + "<t>y</t>" +
              QByteArray("</r>").repeated(300000) + "</is></c></row>"),
        ScanResult::NotPlain);
    add("text after the root", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>") + "trailing",
        ScanResult::NotPlain);
    add("truncated", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>").left(120),
        ScanResult::NotPlain);
    add("mismatched end tag", Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></x></row>"),
        ScanResult::NotPlain);
    add("NUL byte", Sheet(QByteArray("<row r=\"1\"><c r=\"A1\"><v>1\0</v></c></row>", 40)),
        ScanResult::NotPlain);
    add("NUL byte between cells",
        Sheet(QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c> \0 <c r=\"B1\"><v>2</v></c></row>",
                         64)),
        ScanResult::NotPlain);
    add("shared strings out of the plain form",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
              "<c r=\"C1\" t=\"s\"><v>2</v></c></row>"),
        ScanResult::Read,
        "<sst><si><t>a&amp;b</t></si><!-- c --><si><r><t>r</t></r><rPh><t>h</t></rPh></si>"
        "<si><t><![CDATA[x]]></t></si></sst>");
    add("shared strings that do not parse",
        Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"), ScanResult::Read,
        "<sst><si><t>a</t></si><si><t>b</t></sst>");
}

void SyncXlsxParsingTest::handMadeSheets() {
    QFETCH(QByteArray, sheet);
    QFETCH(QByteArray, sharedStrings);
    QFETCH(int, scan);

    const std::vector<std::string> strings = {"x", " y ", "z"};
    std::vector<workbookfile::RawRow> rows;
    std::vector<workbookfile::SheetBuilder::PendingNumber> pending;
    workbookfile::SheetBuilder builder(strings, nullptr, false, rows, pending);
    QCOMPARE(static_cast<int>(workbookfile::ScanSheet(sheet.toStdString(), builder)), scan);

    const std::string package = Package(sheet, sharedStrings);
    QVERIFY(!package.empty());
    const xlsxparts::TwoReads reads = xlsxparts::ReadBothWays(package.data(), package.size());
    QCOMPARE(QString::fromStdString(reads.quick), QString::fromStdString(reads.general));
}

QTEST_GUILESS_MAIN(SyncXlsxParsingTest)
#include "test_reader_xlsx_parsing.moc"
