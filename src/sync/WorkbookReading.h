#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "sync/Workbook.h"

// Reads workbook files through the reader child process (numvio-workbook-reader), keeping the
// window alive while it works.
struct WorkbookReadResult {
    std::vector<Workbook> books;  // one per file, in the order given, when all were read and
                                  // no bookRead took them
    int failedIndex = -1;         // the first file that could not be read (-1: none, or not known)
    std::vector<int> failedIndices;  // every file that could not be read, in order
    QString error;                   // Greek; empty on success
    bool Ok() const { return error.isEmpty(); }
};

inline constexpr int kReaderTimeoutMs = 60000;

// bookRead, when given, is called with each workbook as soon as the reader has written it whole,
// in file order, while the reader goes on with the next one: work done there overlaps the
// reading; the books are then not kept. A later file can still fail the whole read.
//
// readers: how many reader processes share the files, each a run of consecutive ones; 0 starts
// a second one only when a second core is there and the files take long enough to read that
// its start pays for itself. What comes back does not depend on it.
using BookRead = std::function<void(int index, const Workbook& book)>;
WorkbookReadResult ReadWorkbooks(const QString& readerPath, const QStringList& files,
                                 int timeoutMs = kReaderTimeoutMs, const BookRead& bookRead = {},
                                 int readers = 0);

// The slim reader numvio-workbook-reader for the program at programPath: beside it (a build
// folder), else in ../libexec/numvio/ (an installed program in bin/), else the program itself,
// which can be its own reader when copied alone.
QString ReaderPathFor(const QString& programPath);

// ReaderPathFor the running program.
QString DefaultReaderPath();
