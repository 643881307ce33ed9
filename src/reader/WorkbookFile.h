#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "reader/ReaderFormat.h"

// Reading one workbook file in this process, in plain C++ (no Qt), so that the reader child
// process stays small and quick to start. Only the reader child process calls this for
// downloaded files: the parsers run on untrusted bytes, and a crash there must not take the
// program (or its open database) with it.
namespace workbookfile {

// A cell as the spreadsheet gives it, before any conversion. Texts are UTF-8.
struct RawCell {
    enum class Kind : char { Empty, Number, Date, Text };
    Kind kind = Kind::Empty;
    double number = 0.0;  // Kind::Number
    int year = 0;         // Kind::Date: a valid date of years 1..9999
    int month = 0;
    int day = 0;
    std::string text;  // Kind::Text
};

inline constexpr int kColumns = readerformat::kColumns;

struct RawRow {
    int row = 0;  // 1-based, as the spreadsheet numbers it
    std::array<RawCell, kColumns> cells;
};

struct RawSheet {
    std::string name;
    std::vector<RawRow> rows;  // rows that hold something in columns 1..11, ascending
};

struct RawWorkbook {
    std::vector<RawSheet> sheets;  // in workbook order
};

using Failure = readerformat::Failure;

// Reads columns 1..11 of every worksheet of the file at path. Returns Failure::None on success.
Failure Read(const char* path, RawWorkbook& book);

// The same from a file already open for reading (a fuzz harness hands over a memfd); fd stays
// open and belongs to the caller.
Failure ReadFd(int fd, RawWorkbook& book);

// Whether the file open on fd begins as an Excel 97-2003 file does.
bool IsXlsFile(int fd);

// The two readers, for callers that already know the format.
Failure ReadXls(const char* path, RawWorkbook& book);
Failure ReadXlsx(const char* path, RawWorkbook& book);
Failure ReadXlsxFd(int fd, RawWorkbook& book);
// How an .xlsx package's worksheets and shared strings are parsed: Quick reads their plain form
// in one pass and hands anything else to the general XML reader; General uses only the latter,
// as the reader always did. Both give the same result; General is there for the tests and the
// fuzz harness to check exactly that.
enum class XlsxParsing { Quick, General };
// An .xlsx package held in memory.
Failure ReadXlsxBytes(const void* data, std::size_t size, RawWorkbook& book,
                      XlsxParsing parsing = XlsxParsing::Quick);

// "yyyy-MM-dd" at the start of text as a valid date; false for anything else.
bool ParseIsoDate(const char* text, std::size_t size, RawCell& cell);

}  // namespace workbookfile
