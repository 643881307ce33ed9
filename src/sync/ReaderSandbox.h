#pragma once

// The cage of the workbook reader process. A downloaded file is hostile until read: if it
// takes over a parser, the process it lands in can do no more than the reader itself does with
// its open files: read them, write to standard output and standard error, manage memory and
// end.
namespace readersandbox {

// Clears the environment, closes standard input and every inherited descriptor but standard
// output and standard error. Call first, before the inputs are opened.
void DropInherited();

enum class Entered {
    Filtered,   // from now on any other system call kills the process
    NoSeccomp,  // the kernel cannot filter: the reader runs unconfined, as it said on stderr
};

// Readies what reading will need without touching the file system later (the time zone, and the
// character set converters of Excel 97-2003 files when any input is one), forbids gaining
// privileges and installs the system call filter. Call once the inputs are open and before a
// byte of them is parsed.
Entered Enter(bool xlsInputs = true);

}  // namespace readersandbox
