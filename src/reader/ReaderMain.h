#pragma once

// The first argument of a reader child process. The program starts the slim reader beside it
// when it is there, and otherwise itself, so a program copied alone still reads workbooks.
inline constexpr char kReaderSwitch[] = "--read-workbooks";

// The exit code of a reader that could not enter its sandbox and so read nothing.
inline constexpr int kUnconfinedExit = 4;

// Reads the workbooks named after the switch and writes their cells to standard output, inside
// the reader's sandbox (ReaderSandbox.h), then ends the process at once with its exit code:
// nothing of the program that may have loaded it (atexit handlers, static destructors) runs
// inside the sandbox.
[[noreturn]] void RunWorkbookReader(int argc, char** argv);
