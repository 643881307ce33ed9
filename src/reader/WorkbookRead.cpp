#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "reader/WorkbookFile.h"

namespace workbookfile {
namespace {

enum class Format { Unknown, Xls, Xlsx };

// The format by the file's first bytes, never by its name: an Excel 97-2003 file is an OLE
// compound document, an .xlsx file a ZIP package.
Format Sniff(const unsigned char* head, ssize_t size) {
    static const unsigned char kOle[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    static const unsigned char kZip[] = {'P', 'K', 0x03, 0x04};
    if (size >= 8 && std::memcmp(head, kOle, 8) == 0) return Format::Xls;
    if (size >= 4 && std::memcmp(head, kZip, 4) == 0) return Format::Xlsx;
    return Format::Unknown;
}

bool ReadDigits(const char* text, int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// fd open on the file; path its name when known.
Failure ReadOpened(int fd, const char* path, RawWorkbook& book) {
    unsigned char head[8];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    switch (Sniff(head, got)) {
        case Format::Xls: {
            // The .xls parser opens files by name only.
            if (path) return ReadXls(path, book);
            const std::string name = "/proc/self/fd/" + std::to_string(fd);
            return ReadXls(name.c_str(), book);
        }
        case Format::Xlsx:
            return ReadXlsxFd(fd, book);
        case Format::Unknown:
            break;
    }
    return got < 0 ? Failure::Corrupt : Failure::NotWorkbook;
}

}  // namespace

bool ParseIsoDate(const char* text, std::size_t size, RawCell& cell) {
    if (size < 10 || !std::ispunct(static_cast<unsigned char>(text[4])) ||
        !std::ispunct(static_cast<unsigned char>(text[7])))
        return false;
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, 4, year) || !ReadDigits(text + 5, 2, month) ||
        !ReadDigits(text + 8, 2, day))
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const int days = month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
    if (day > days) return false;
    cell.kind = RawCell::Kind::Date;
    cell.year = year;
    cell.month = month;
    cell.day = day;
    return true;
}

bool IsXlsFile(int fd) {
    unsigned char head[8];
    return Sniff(head, pread(fd, head, sizeof head, 0)) == Format::Xls;
}

Failure ReadFd(int fd, RawWorkbook& book) {
    return ReadOpened(fd, nullptr, book);
}

Failure Read(const char* path, RawWorkbook& book) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Failure::Corrupt;
    const Failure failure = ReadOpened(fd, path, book);
    close(fd);
    return failure;
}

}  // namespace workbookfile
