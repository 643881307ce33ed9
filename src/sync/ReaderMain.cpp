// The workbook reader: reads the downloaded result workbooks named on its command line and
// writes their cells to standard output (see ReaderOutput.h). It runs as a child process
// because the spreadsheet parsers work on bytes from the network: a file that makes a parser
// crash or run away ends this process, never the program that holds the database open.
#include "sync/ReaderMain.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "sync/ReaderOutput.h"
#include "sync/WorkbookFile.h"

namespace {

void Limit(int resource, rlim_t value) {
    rlimit limit{value, value};
    setrlimit(resource, &limit);
}

void Write(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int RunWorkbookReader(int argc, char** argv) {
    // The program starts either this reader or itself with the same switch first.
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], kReaderSwitch) == 0) first = 2;
    // Six small workbooks take a fraction of a second; a file that needs more is hostile.
    Limit(RLIMIT_CPU, 30);
#if !defined(__SANITIZE_ADDRESS__)
    Limit(RLIMIT_AS, rlim_t{1} << 30);
#endif
    std::string out;
    for (int i = first; i < argc; ++i) {
        const int index = i - first;
        out.clear();
        readeroutput::AppendBegin(out, index);
        Write(out);
        out.clear();
        workbookfile::RawWorkbook book;
        const workbookfile::Failure failure = workbookfile::Read(argv[i], book);
        if (failure != workbookfile::Failure::None) {
            readeroutput::AppendFailure(out, index, static_cast<int>(failure));
            Write(out);
            return 3;
        }
        readeroutput::AppendWorkbook(out, book);
        readeroutput::AppendEnd(out, index);
        Write(out);
    }
    return 0;
}
