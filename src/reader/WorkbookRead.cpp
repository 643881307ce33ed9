#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "reader/WorkbookFile.h"

namespace workbookfile {
namespace {

using readerformat::Format;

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
    unsigned char head[readerformat::kSniffBytes];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    switch (readerformat::Sniff(head, got < 0 ? 0 : static_cast<std::size_t>(got))) {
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
    unsigned char head[readerformat::kSniffBytes];
    const ssize_t got = pread(fd, head, sizeof head, 0);
    return got > 0 && readerformat::Sniff(head, static_cast<std::size_t>(got)) == Format::Xls;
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
