#pragma once

#include "reader/ReaderFormat.h"

// Reads the workbooks named after readerformat::kSwitch and writes their cells to standard output,
// inside the reader's sandbox (ReaderSandbox.h), then ends the process at once with its exit code:
// nothing of the program that may have loaded it (atexit handlers, static destructors) runs
// inside the sandbox.
[[noreturn]] void RunWorkbookReader(int argc, char** argv);
