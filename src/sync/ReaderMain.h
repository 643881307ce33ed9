#pragma once

// The first argument of a reader child process. The program starts the slim reader beside it
// when it is there, and otherwise itself, so a program copied alone still reads workbooks.
inline constexpr char kReaderSwitch[] = "--read-workbooks";

// Reads the workbooks named after the switch and writes their cells to standard output;
// the process's exit code.
int RunWorkbookReader(int argc, char** argv);
