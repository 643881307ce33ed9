#pragma once

#include <cstddef>
#include <cstring>

// What the program and the workbook reader child agree on, in one place both include: how the
// reader is started and ends, what it writes, and how a workbook file is told by its first
// bytes. Plain C++: the reader child uses no Qt.
namespace readerformat {

// The first argument of a reader child process. The program starts the slim reader beside it
// when it is there, and otherwise itself, so a program copied alone still reads workbooks.
inline constexpr char kSwitch[] = "--read-workbooks";

// How a reader ends: every file read; one or more it could not read (their failure records say
// why; it goes on with the next file after each); or outside its sandbox, having read nothing.
inline constexpr int kExitRead = 0;
inline constexpr int kExitUnreadable = 3;
inline constexpr int kExitUnconfined = 4;

// What the reader writes on its standard output, one line a record, fields split by tabs:
//   F <i>                    file i begins (files are numbered in the order given)
//   S <name>                 a worksheet begins
//   R <row> <c1> .. <c11>    one row; a cell is "" (empty), "n<number>", "d<yyyy-MM-dd>" or
//                            "t<text>"
//   K <i>                    file i was read whole
//   X <i> <code>             file i could not be read (a Failure)
//   U <reason>               the reader could not shut itself in its sandbox and read nothing
//                            (its only record)
// Texts are UTF-8 and escape backslash, tab, line feed and carriage return with a backslash.
namespace record {
inline constexpr char kFileBegins = 'F';
inline constexpr char kSheet = 'S';
inline constexpr char kRow = 'R';
inline constexpr char kFileRead = 'K';
inline constexpr char kFileFailed = 'X';
inline constexpr char kUnconfined = 'U';
}  // namespace record
namespace cell {
inline constexpr char kNumber = 'n';
inline constexpr char kDate = 'd';
inline constexpr char kText = 't';
}  // namespace cell

// Only the first eleven columns of a sheet carry draw facts; nothing to the right is read.
inline constexpr int kColumns = 11;

// Why a file could not be read; the program turns these into Greek messages.
enum class Failure : int {
    None = 0,
    NotWorkbook = 1,  // neither an Excel 97-2003 file nor an .xlsx package
    Corrupt = 2,      // the parser refused it
    Protected = 3,    // password protected
    TooLarge = 4,     // a part that unpacks beyond the limit
    NoSheets = 5,     // a workbook without a worksheet
};

// A workbook's format by the file's first bytes, never by its name: an Excel 97-2003 file is an
// OLE compound document, an .xlsx file a ZIP package.
enum class Format { Unknown, Xls, Xlsx };
inline constexpr std::size_t kSniffBytes = 8;
inline Format Sniff(const void* head, std::size_t size) {
    static constexpr unsigned char kOle[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    static constexpr unsigned char kZip[] = {'P', 'K', 0x03, 0x04};
    if (size >= sizeof kOle && std::memcmp(head, kOle, sizeof kOle) == 0) return Format::Xls;
    if (size >= sizeof kZip && std::memcmp(head, kZip, sizeof kZip) == 0) return Format::Xlsx;
    return Format::Unknown;
}

}  // namespace readerformat
