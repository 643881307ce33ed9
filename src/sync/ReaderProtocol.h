#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "sync/Workbook.h"

// Reads back in the program what the reader child process wrote (reader/ReaderFormat.h).
namespace readerprotocol {

struct Decoded {
    std::vector<Workbook> books;  // one per file that was read whole, in order (none when a
                                  // Decoder handed them over instead)
    int read = 0;                 // files read whole
    int lastBegun = -1;           // the file being read when the output stopped
    int failedIndex = -1;         // the first file the reader reported as unreadable
    int failureCode = 0;
    // Every file the reader reported as unreadable, in order, with its failure code. Files read
    // whole after the first of them are counted in `read` but not handed over.
    std::vector<std::pair<int, int>> failures;
    bool malformed = false;    // output that this protocol cannot have produced
    bool unconfined = false;   // the reader could not enter its sandbox and read nothing
    QString unconfinedReason;  // why, as the reader put it
};
Decoded Decode(const QByteArray& output);

class TextCache;

// The same, piece by piece as the output comes. Given bookRead, each workbook is handed over as
// soon as its end record has arrived, while the reader goes on with the next, and not kept.
class Decoder {
public:
    using BookRead = std::function<void(int index, const Workbook& book)>;
    explicit Decoder(BookRead bookRead = {});
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    void Feed(QByteArrayView more);
    // The output has ended (a last line without its line feed still counts).
    Decoded Finish();

private:
    // One line, and what follows it of the piece being read; false once decoding has stopped.
    bool Line(QByteArrayView line, QByteArrayView rest);

    BookRead m_bookRead;
    std::unique_ptr<TextCache> m_texts;
    Decoded m_result;
    Workbook m_current;
    bool m_inFile = false;
    bool m_stopped = false;  // a failure record or malformed output: the rest is not read
    QByteArray m_partial;    // a line still waiting for its end
};

}  // namespace readerprotocol
