// The program's decoder of what the reader child writes, and the conversion of the decoded cells
// into draws. The child runs on hostile bytes and may be subverted or cut off at any byte, so
// both must survive any text, and whatever the decoder accepts must hold together.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sync/DrawImport.h"
#include "sync/ReaderProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const readerprotocol::Decoded decoded = readerprotocol::Decode(text);
    if (decoded.malformed) return 0;
    // Files are read in order: the one begun last is the last read whole or the one after it,
    // and a file reported unreadable is the one begun and not read whole.
    const auto books = static_cast<int>(decoded.books.size());
    if (decoded.lastBegun != books - 1 && decoded.lastBegun != books) __builtin_trap();
    if (decoded.failedIndex >= 0 &&
        (decoded.failedIndex != decoded.lastBegun || decoded.failedIndex != books))
        __builtin_trap();
    for (const Workbook& book : decoded.books) {
        for (const Sheet& sheet : book.sheets)
            for (std::size_t i = 0; i < sheet.rows.size(); ++i)
                if (sheet.rows[i].row < 1 || (i > 0 && sheet.rows[i - 1].row >= sheet.rows[i].row))
                    __builtin_trap();
        drawimport::DrawsFromWorkbook(book);
    }
    return 0;
}
