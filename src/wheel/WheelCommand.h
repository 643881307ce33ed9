#pragma once

#include <QStringList>

// `numvio --wheel NUMBERS --guarantee T/M [--seconds S] [--seed N]`: the columns of a reduced
// system on stdout, a Greek summary on stderr. args starts at "--wheel". Returns the exit code.
int RunWheelCommand(const QStringList& args);
