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
    // Files are read in order: the one begun last is the last one ended (read whole or reported
    // unreadable) or the one after it; the files reported unreadable come in order, and no
    // book after the first of them is handed over.
    const auto books = static_cast<int>(decoded.books.size());
    const int ended = decoded.read + static_cast<int>(decoded.failures.size());
    if (decoded.lastBegun != ended - 1 && decoded.lastBegun != ended) __builtin_trap();
    int previous = -1;
    for (const auto& [index, code] : decoded.failures) {
        if (index <= previous || index > decoded.lastBegun) __builtin_trap();
        previous = index;
    }
    const int handed = decoded.failures.empty() ? decoded.read : decoded.failures.front().first;
    if (books != handed || decoded.failedIndex != (decoded.failures.empty() ? -1 : handed))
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
