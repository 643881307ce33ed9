#include <zip.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <optional>

#include "sync/WorkbookFile.h"

namespace workbookfile {
namespace {

// A yearly workbook unpacks to well under 1 MB; a part far beyond that is a ZIP bomb or not ours.
constexpr zip_uint64_t kMaxPartBytes = 64ull * 1024 * 1024;

class Package {
public:
    explicit Package(const QString& path) {
        int error = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    }
    ~Package() {
        if (m_zip) zip_discard(m_zip);
    }
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    bool IsOpen() const { return m_zip != nullptr; }
    bool Has(const QString& name) const {
        return zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS) >= 0;
    }

    // The whole part, or nothing when it is missing, unreadable or too large.
    std::optional<QByteArray> Part(const QString& name, Failure& failure) const {
        const zip_int64_t index =
            zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_GUESS);
        if (index < 0) return std::nullopt;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, static_cast<zip_uint64_t>(index), 0, &st) != 0)
            return std::nullopt;
        if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxPartBytes) {
            failure = Failure::TooLarge;
            return std::nullopt;
        }
        zip_file_t* file = zip_fopen_index(m_zip, static_cast<zip_uint64_t>(index), 0);
        if (!file) return std::nullopt;
        QByteArray data;
        char buffer[65536];
        zip_int64_t got;
        // The declared size may lie; the limit holds for what really comes out.
        while ((got = zip_fread(file, buffer, sizeof buffer)) > 0) {
            data.append(buffer, static_cast<qsizetype>(got));
            if (static_cast<zip_uint64_t>(data.size()) > kMaxPartBytes) {
                zip_fclose(file);
                failure = Failure::TooLarge;
                return std::nullopt;
            }
        }
        const bool ok = got == 0;
        zip_fclose(file);
        if (!ok) return std::nullopt;
        return data;
    }

private:
    zip_t* m_zip = nullptr;
};

// Relationship targets are relative to the folder of the part that names them.
QString ResolveTarget(const QString& baseFolder, const QString& target) {
    if (target.startsWith(QLatin1Char('/'))) return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(baseFolder.isEmpty() ? target : baseFolder + QLatin1Char('/') + target);
}

QString RelsPathFor(const QString& part) {
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) +
           QStringLiteral(".rels");
}

// Id -> (type, resolved target) of one .rels part.
struct Relation {
    QString type;
    QString target;
};
QHash<QString, Relation> ReadRelations(const QByteArray& xml, const QString& baseFolder) {
    QHash<QString, Relation> result;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Relationship")) {
            const auto a = reader.attributes();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External")) continue;
            result.insert(a.value(QLatin1String("Id")).toString(),
                          {a.value(QLatin1String("Type")).toString(),
                           ResolveTarget(baseFolder, a.value(QLatin1String("Target")).toString())});
        }
    }
    return result;
}

// The text of a shared or inline string: every run's <t>, without phonetic hints.
QString ReadStringItem(QXmlStreamReader& reader) {
    QString text;
    int depth = 1;
    bool phonetic = false;
    while (depth > 0 && !reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++depth;
            if (reader.name() == QLatin1String("rPh"))
                phonetic = true;
            else if (reader.name() == QLatin1String("t") && !phonetic) {
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (reader.isEndElement()) {
            --depth;
            if (reader.name() == QLatin1String("rPh")) phonetic = false;
        }
    }
    return text;
}

bool ReadSharedStrings(const QByteArray& xml, QStringList& strings) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            strings << ReadStringItem(reader);
    }
    return !reader.hasError();
}

// Whether a number format shows a date: the built-in date formats, or a custom code that
// writes a day or a year once quoted text, [colours] and escaped characters are taken out.
bool IsDateFormatCode(const QString& code) {
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (quoted) {
            quoted = ch != QLatin1Char('"');
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('[')) {
            ++bracket;
        } else if (ch == QLatin1Char(']')) {
            bracket = std::max(0, bracket - 1);
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i;
        } else if (bracket == 0) {
            bare += ch.toLower();
        }
    }
    return bare.contains(QLatin1Char('d')) || bare.contains(QLatin1Char('y'));
}

bool IsBuiltinDateFormat(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// For each cell style index: does it show a date?
std::vector<bool> ReadDateStyles(const QByteArray& xml) {
    QHash<int, bool> customDate;
    std::vector<bool> styles;
    QXmlStreamReader reader(xml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("numFmt")) {
                customDate.insert(
                    a.value(QLatin1String("numFmtId")).toInt(),
                    IsDateFormatCode(a.value(QLatin1String("formatCode")).toString()));
            } else if (reader.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && reader.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                styles.push_back(customDate.contains(id) ? customDate.value(id)
                                                         : IsBuiltinDateFormat(id));
            }
        } else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return styles;
}

// "K17" -> row 17, column 11. False for anything else.
bool ParseReference(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    int col = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        if (col > 16384) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1) return false;
    row = r;
    column = col;
    return true;
}

QDate SerialToDate(double serial, bool from1904) {
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465) return {};
    const QDate base = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    return base.addDays(static_cast<qint64>(std::floor(serial)));
}

struct SheetContext {
    const QStringList& strings;
    const std::vector<bool>& dateStyles;
    bool from1904 = false;
};

bool ReadSheet(const QByteArray& xml, const SheetContext& ctx, Sheet& sheet, Failure& failure) {
    QXmlStreamReader reader(xml);
    int currentRow = 0;
    int nextColumn = 1;
    SheetRow pending;
    bool pendingAny = false;
    auto flush = [&] {
        if (pendingAny) sheet.rows.push_back(std::move(pending));
        pending = SheetRow{};
        pendingAny = false;
    };
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        if (reader.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = reader.attributes().value(QLatin1String("r")).toInt(&ok);
            const int rowNumber = ok ? r : currentRow + 1;
            if (rowNumber <= currentRow) {  // rows must come in order
                failure = Failure::Corrupt;
                return false;
            }
            flush();
            currentRow = rowNumber;
            pending.row = rowNumber;
            nextColumn = 1;
        } else if (reader.name() == QLatin1String("c")) {
            const auto a = reader.attributes();
            int row = currentRow, column = nextColumn;
            const QStringView ref = a.value(QLatin1String("r"));
            if (!ref.isEmpty() && !ParseReference(ref, row, column)) {
                failure = Failure::Corrupt;
                return false;
            }
            if (row != currentRow || currentRow == 0) {
                failure = Failure::Corrupt;
                return false;
            }
            nextColumn = column + 1;
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            bool hasValue = false;
            QString inlineText;
            bool hasInline = false;
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isEndElement() && reader.name() == QLatin1String("c")) break;
                if (!reader.isStartElement()) continue;
                if (reader.name() == QLatin1String("v")) {
                    value = reader.readElementText();
                    hasValue = true;
                } else if (reader.name() == QLatin1String("is")) {
                    inlineText = ReadStringItem(reader);
                    hasInline = true;
                } else {
                    reader.skipCurrentElement();
                }
            }
            if (column > kDrawColumns) continue;
            Cell cell;
            if (type == QLatin1String("inlineStr")) {
                if (!hasInline) continue;
                cell = Cell::Txt(inlineText);
            } else if (!hasValue) {
                continue;  // a formatted but empty cell
            } else if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = value.toInt(&ok);
                if (!ok || index < 0 || index >= ctx.strings.size()) {
                    failure = Failure::Corrupt;
                    return false;
                }
                cell = Cell::Txt(ctx.strings[index]);
            } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                cell = Cell::Txt(value);
            } else if (type == QLatin1String("d")) {
                const QDate d = QDate::fromString(value.left(10), Qt::ISODate);
                cell = d.isValid() ? Cell::At(d) : Cell::Txt(value);
            } else {  // a number, a boolean
                bool ok = false;
                const double number = value.trimmed().toDouble(&ok);
                if (!ok) {
                    failure = Failure::Corrupt;
                    return false;
                }
                const bool isDate = style >= 0 &&
                                    static_cast<size_t>(style) < ctx.dateStyles.size() &&
                                    ctx.dateStyles[static_cast<size_t>(style)];
                const QDate d = isDate ? SerialToDate(number, ctx.from1904) : QDate();
                cell = d.isValid() ? Cell::At(d) : Cell::Num(number);
            }
            pending.cells[static_cast<size_t>(column - 1)] = std::move(cell);
            pendingAny = true;
        }
    }
    if (reader.hasError()) {
        failure = Failure::Corrupt;
        return false;
    }
    flush();
    return true;
}

}  // namespace

Failure ReadXlsx(const QString& path, Workbook& book) {
    Package zip(path);
    if (!zip.IsOpen()) return Failure::Corrupt;
    Failure failure = Failure::Corrupt;
    auto part = [&](const QString& name) { return zip.Part(name, failure); };

    // The package names its workbook part; every other name comes from relationships.
    QString workbookPath = QStringLiteral("xl/workbook.xml");
    if (const auto rootRels = part(QStringLiteral("_rels/.rels"))) {
        for (const Relation& rel : ReadRelations(*rootRels, QString()))
            if (rel.type.endsWith(QLatin1String("/officeDocument"))) workbookPath = rel.target;
    }
    const auto workbookXml = part(workbookPath);
    if (!workbookXml) return failure;
    const QString baseFolder =
        workbookPath.left(std::max<qsizetype>(0, workbookPath.lastIndexOf(QLatin1Char('/'))));
    const auto relsXml = part(RelsPathFor(workbookPath));
    if (!relsXml) return failure;
    const QHash<QString, Relation> rels = ReadRelations(*relsXml, baseFolder);

    QStringList strings;
    std::vector<bool> dateStyles;
    for (const Relation& rel : rels) {
        if (rel.type.endsWith(QLatin1String("/sharedStrings"))) {
            const auto xml = part(rel.target);
            if (!xml || !ReadSharedStrings(*xml, strings)) return failure;
        } else if (rel.type.endsWith(QLatin1String("/styles"))) {
            if (const auto xml = part(rel.target)) dateStyles = ReadDateStyles(*xml);
        }
    }

    struct SheetRef {
        QString name;
        QString target;
    };
    std::vector<SheetRef> sheetRefs;
    bool from1904 = false;
    {
        QXmlStreamReader reader(*workbookXml);
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement()) continue;
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("workbookPr")) {
                const QStringView v = a.value(QLatin1String("date1904"));
                from1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (reader.name() == QLatin1String("sheet")) {
                QString id;
                for (const QXmlStreamAttribute& attr : a)
                    if (attr.name() == QLatin1String("id")) id = attr.value().toString();
                const auto rel = rels.constFind(id);
                if (rel == rels.constEnd()) return Failure::Corrupt;
                sheetRefs.push_back({a.value(QLatin1String("name")).toString(), rel->target});
            }
        }
        if (reader.hasError()) return Failure::Corrupt;
    }
    if (sheetRefs.empty()) return Failure::NoSheets;

    const SheetContext ctx{strings, dateStyles, from1904};
    for (const SheetRef& ref : sheetRefs) {
        const auto xml = part(ref.target);
        if (!xml) return failure;
        Sheet sheet;
        sheet.name = ref.name;
        if (!ReadSheet(*xml, ctx, sheet, failure)) return failure;
        book.sheets.push_back(std::move(sheet));
    }
    return Failure::None;
}

Failure Read(const QString& path, Workbook& book) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Failure::Corrupt;
    const WorkbookFormat format = SniffWorkbook(file.read(8));
    file.close();
    switch (format) {
        case WorkbookFormat::Xls:
            return ReadXls(path, book);
        case WorkbookFormat::Xlsx:
            return ReadXlsx(path, book);
        case WorkbookFormat::Unknown:
            break;
    }
    return Failure::NotWorkbook;
}

}  // namespace workbookfile
