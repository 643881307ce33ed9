// The program's decoder of what the reader child writes. The child runs on hostile bytes and
// may be subverted or cut off at any byte, so the decoder must survive any text, and whatever
// it accepts must hold together.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sync/ReaderProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const readerprotocol::Decoded decoded = readerprotocol::Decode(text);
    if (decoded.malformed || decoded.failedIndex >= 0) return 0;
    // Files are read in order: the one begun last is the last read whole or the one after it.
    const auto books = static_cast<int>(decoded.books.size());
    if (decoded.lastBegun != books - 1 && decoded.lastBegun != books) __builtin_trap();
    for (const Workbook& book : decoded.books)
        for (const Sheet& sheet : book.sheets)
            for (std::size_t i = 0; i < sheet.rows.size(); ++i)
                if (sheet.rows[i].row < 1 || (i > 0 && sheet.rows[i - 1].row >= sheet.rows[i].row))
                    __builtin_trap();
    return 0;
}
