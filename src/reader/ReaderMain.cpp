// The workbook reader: reads the downloaded result workbooks named on its command line and
// writes their cells to standard output (see ReaderOutput.h). It runs as a child process
// because the spreadsheet parsers work on bytes from the network: a file that makes a parser
// crash or run away ends this process, never the program that holds the database open. And it
// reads inside a sandbox, so a file that takes a parser over can do nothing with it.
#include "reader/ReaderMain.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reader/AddressSanitizer.h"
#include "reader/ReaderOutput.h"
#include "reader/ReaderSandbox.h"
#include "reader/WorkbookFile.h"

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

void RunWorkbookReader(int argc, char** argv) {
    // The program starts either this reader or itself with the same switch first.
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], readerformat::kSwitch) == 0) first = 2;
    std::string refused = readersandbox::DropInherited();
    // Six small workbooks take a fraction of a second; a file that needs more is hostile.
    Limit(RLIMIT_CPU, 30);
#if !defined(NUMVIO_ADDRESS_SANITIZER)
    Limit(RLIMIT_AS, rlim_t{1} << 30);
#endif
    // Every input is opened before the sandbox shuts the door on opening files.
    std::vector<int> inputs;
    bool xlsInputs = false;
    for (int i = first; i < argc && refused.empty(); ++i) {
        const int fd = open(argv[i], O_RDONLY | O_CLOEXEC);
        inputs.push_back(fd);
        xlsInputs = xlsInputs || (fd >= 0 && workbookfile::IsXlsFile(fd));
    }
    if (refused.empty()) refused = readersandbox::Enter(xlsInputs);
    // Outside the sandbox not a byte is parsed: the reader says why and ends.
    if (!refused.empty()) {
        std::string out;
        readeroutput::AppendUnconfined(out, refused);
        Write(out);
        std::fputs(
            ("numvio-workbook-reader: cannot read in the sandbox: " + refused + "\n").c_str(),
            stderr);
        _exit(readerformat::kExitUnconfined);
    }

    int code = readerformat::kExitRead;
    std::string out;
    for (size_t index = 0; index < inputs.size(); ++index) {
        out.clear();
        readeroutput::AppendBegin(out, static_cast<int>(index));
        Write(out);
        out.clear();
        workbookfile::RawWorkbook book;
        const workbookfile::Failure failure = inputs[index] < 0
                                                  ? workbookfile::Failure::Corrupt
                                                  : workbookfile::ReadFd(inputs[index], book);
        if (failure != workbookfile::Failure::None) {
            readeroutput::AppendFailure(out, static_cast<int>(index), failure);
            Write(out);
            // The others are still read, so that the player learns of every file that fails.
            code = readerformat::kExitUnreadable;
            continue;
        }
        readeroutput::AppendWorkbook(out, book);
        readeroutput::AppendEnd(out, static_cast<int>(index));
        Write(out);
    }
    std::fflush(stdout);
    _exit(code);
}
