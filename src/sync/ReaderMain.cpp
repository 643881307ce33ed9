// The workbook reader: reads the downloaded result workbooks named on its command line and
// writes their cells to standard output (see ReaderProtocol.h). It runs as a child process
// because the spreadsheet parsers work on bytes from the network: a file that makes a parser
// crash or run away ends this process, never the program that holds the database open.
#include "sync/ReaderMain.h"

#include <sys/resource.h>

#include <QByteArray>
#include <QStringList>
#include <cstdio>

#include "sync/ReaderProtocol.h"
#include "sync/WorkbookFile.h"

namespace {

void Limit(int resource, rlim_t value) {
    rlimit limit{value, value};
    setrlimit(resource, &limit);
}

void Write(const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace

int RunWorkbookReader(int argc, char** argv) {
    // The program starts either this reader or itself with the same switch first.
    int first = 1;
    if (argc > 1 && QByteArray(argv[1]) == kReaderSwitch) first = 2;
    // Six small workbooks take a fraction of a second; a file that needs more is hostile.
    Limit(RLIMIT_CPU, 30);
#if !defined(__SANITIZE_ADDRESS__)
    Limit(RLIMIT_AS, rlim_t{1} << 30);
#endif
    for (int i = first; i < argc; ++i) {
        const int index = i - first;
        QByteArray out;
        readerprotocol::AppendBegin(out, index);
        Write(out);
        out.clear();
        Workbook book;
        const workbookfile::Failure failure =
            workbookfile::Read(QString::fromLocal8Bit(argv[i]), book);
        if (failure != workbookfile::Failure::None) {
            readerprotocol::AppendFailure(out, index, static_cast<int>(failure));
            Write(out);
            return 3;
        }
        readerprotocol::AppendWorkbook(out, book);
        readerprotocol::AppendEnd(out, index);
        Write(out);
    }
    return 0;
}
