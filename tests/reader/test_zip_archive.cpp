// The ZIP reader under the .xlsx parser, on archives built byte by byte: each case spoils one
// field the way a damaged download or a hostile file would.
#include <zlib.h>

#include <QTest>
#include <string>

#include "reader/ZipArchive.h"

// Each case names only the fields it spoils; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string RawDeflate(const std::string& text) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<unsigned>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<unsigned>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What to spoil in the one-part archive "xl/a.xml".
struct Spoil {
    bool stored = false;
    int crcDelta = 0;
    int sizeDelta = 0;                 // the declared size against the real one
    bool zip64 = false;                // sizes and offset in a ZIP64 extra field
    bool localName = false;            // the local header names another part
    bool encrypted = false;            // the encryption flag
    int cutPacked = 0;                 // bytes of compressed data missing
    std::string comment;               // after the end record
    std::uint32_t directoryShift = 0;  // the end record points elsewhere
};

std::string Archive(const std::string& text, const Spoil& spoil) {
    const std::string name = "xl/a.xml";
    std::string packed = spoil.stored ? text : RawDeflate(text);
    const std::uint32_t crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<unsigned>(text.size())) +
        spoil.crcDelta);
    const auto size = static_cast<std::uint32_t>(static_cast<int>(text.size()) + spoil.sizeDelta);
    const auto packedSize = static_cast<std::uint32_t>(packed.size());
    const std::uint16_t method = spoil.stored ? 0 : 8;
    const std::uint16_t flags = spoil.encrypted ? 1 : 0;

    std::string out;
    Put32(out, 0x04034b50);
    Put16(out, 20);
    Put16(out, flags);
    Put16(out, method);
    Put32(out, 0);  // time and date
    Put32(out, crc);
    Put32(out, packedSize);
    Put32(out, size);
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, 0);
    out += spoil.localName ? std::string("xl/b.xml") : name;
    packed.resize(packed.size() - static_cast<std::size_t>(spoil.cutPacked));
    out += packed;

    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    std::string extra;
    if (spoil.zip64) {
        Put16(extra, 1);
        Put16(extra, 24);
        for (std::uint32_t value : {size, 0u, packedSize, 0u, 0u, 0u}) Put32(extra, value);
    }
    Put32(out, 0x02014b50);
    Put16(out, 45);
    Put16(out, 20);
    Put16(out, flags);
    Put16(out, method);
    Put32(out, 0);
    Put32(out, crc);
    Put32(out, spoil.zip64 ? 0xFFFFFFFF : packedSize);
    Put32(out, spoil.zip64 ? 0xFFFFFFFF : size);
    Put16(out, static_cast<unsigned>(name.size()));
    Put16(out, static_cast<unsigned>(extra.size()));
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, spoil.zip64 ? 0xFFFFFFFF : 0);
    out += name;
    out += extra;
    const auto directorySize = static_cast<std::uint32_t>(out.size() - directoryStart);

    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, 1);
    Put32(out, directorySize);
    Put32(out, directoryStart + spoil.directoryShift);
    Put16(out, static_cast<unsigned>(spoil.comment.size()));
    out += spoil.comment;
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Spoil)
Q_DECLARE_METATYPE(ZipArchive::Result)

class ZipArchiveTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partsReadOrRefused_data();
    void partsReadOrRefused();
    void notAnArchive_data();
    void notAnArchive();
};

void ZipArchiveTest::partsReadOrRefused_data() {
    using Result = ZipArchive::Result;
    QTest::addColumn<Spoil>("spoil");
    QTest::addColumn<int>("limit");
    QTest::addColumn<Result>("result");
    QTest::addRow("deflated") << Spoil{} << 1 << Result::Ok;
    QTest::addRow("stored") << Spoil{.stored = true} << 1 << Result::Ok;
    QTest::addRow("sizes in a ZIP64 field") << Spoil{.zip64 = true} << 1 << Result::Ok;
    QTest::addRow("comment after the end")
        << Spoil{.comment = "PK\x05\x06 not here"} << 1 << Result::Ok;
    QTest::addRow("wrong checksum") << Spoil{.crcDelta = 1} << 1 << Result::Damaged;
    QTest::addRow("longer than declared") << Spoil{.sizeDelta = -1} << 1 << Result::Damaged;
    QTest::addRow("shorter than declared") << Spoil{.sizeDelta = 1} << 1 << Result::Damaged;
    QTest::addRow("stored, shorter than declared")
        << Spoil{.stored = true, .sizeDelta = 1} << 1 << Result::Damaged;
    QTest::addRow("compressed bytes cut") << Spoil{.cutPacked = 5} << 1 << Result::Damaged;
    QTest::addRow("local header names another part")
        << Spoil{.localName = true} << 1 << Result::Damaged;
    QTest::addRow("encrypted") << Spoil{.encrypted = true} << 1 << Result::Damaged;
    QTest::addRow("beyond the limit") << Spoil{} << 0 << Result::TooLarge;
}

void ZipArchiveTest::partsReadOrRefused() {
    QFETCH(Spoil, spoil);
    QFETCH(int, limit);
    QFETCH(ZipArchive::Result, result);
    std::string text;
    for (int i = 0; i < 500; ++i) text += "<row r=\"" + std::to_string(i) + "\"/>";
    ZipArchive zip;
    QVERIFY(zip.Open(Archive(text, spoil)));
    std::string part;
    const std::size_t maxBytes = limit ? text.size() + 16 : text.size() / 2;
    QCOMPARE(zip.Read("xl/a.xml", part, maxBytes), result);
    if (result == ZipArchive::Result::Ok) QVERIFY(part == text);
    QCOMPARE(zip.Read("xl/missing.xml", part, maxBytes), ZipArchive::Result::Missing);
}

void ZipArchiveTest::notAnArchive_data() {
    QTest::addColumn<QByteArray>("bytes");
    const std::string good = Archive("<a/>", Spoil{});
    QTest::addRow("empty") << QByteArray();
    QTest::addRow("a web page") << QByteArray("<html><body>404</body></html>");
    QTest::addRow("cut before the end record")
        << QByteArray(good.data(), static_cast<qsizetype>(good.size() - 4));
    const std::string shifted = Archive("<a/>", Spoil{.directoryShift = 1000});
    QTest::addRow("directory outside the file")
        << QByteArray(shifted.data(), static_cast<qsizetype>(shifted.size()));
}

void ZipArchiveTest::notAnArchive() {
    QFETCH(QByteArray, bytes);
    ZipArchive zip;
    QVERIFY(!zip.Open(bytes.toStdString()));
    std::string part;
    QCOMPARE(zip.Read("xl/a.xml", part, 1000), ZipArchive::Result::Missing);
}

QTEST_APPLESS_MAIN(ZipArchiveTest)
#include "test_zip_archive.moc"
