#pragma once

#include <string>
#include <vector>

// The cage of the workbook reader process. A downloaded file is hostile until read: if it
// takes over a parser, the process it lands in can do no more than the reader itself does with
// its open files: read them, write to standard output and standard error, manage memory and
// end. A reader that cannot shut itself in reads nothing.
namespace readersandbox {

// Clears the environment, puts standard input on /dev/null (and standard output or error too
// when one is closed) and closes every other inherited descriptor, so that no input opened
// after it lands on descriptors 0 to 2. Call first, before the inputs are opened. Returns why
// it could not; empty when it could.
std::string DropInherited();

// Readies what reading will need without touching the file system later (the time zone, the
// buffers of standard output and error, and the character set converters of Excel 97-2003 files
// when any input is one), forbids gaining privileges and installs the system call filter: from
// then on any other call kills the process. Call once the inputs are open and before a byte of
// them is parsed. Returns why the reader could not enter its sandbox (this kernel or container
// cannot filter system calls, say); empty once it is inside.
std::string Enter(bool xlsInputs = true);

// The system calls the filter lets through (with conditions on some of their arguments).
std::vector<int> AllowedCalls();

}  // namespace readersandbox
