#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// What `numvio --wheel` was asked for.
struct WheelRequest {
    std::vector<int> numbers;  // ascending, 1..45
    int t = 0;
    int m = 0;
    double seconds = 10;
    std::uint64_t seed = 1;
};

// Reads `--wheel NUMBERS --guarantee T/M [--seconds S] [--seed N]` (args starts at "--wheel").
// On bad input returns false and a Greek message in `error`.
bool ParseWheelArguments(const QStringList& args, WheelRequest& request, QString& error);

// `numvio --wheel NUMBERS --guarantee T/M [--seconds S] [--seed N]`: the columns of a reduced
// system on stdout, a Greek summary on stderr. args starts at "--wheel". Returns the exit code.
int RunWheelCommand(const QStringList& args);
