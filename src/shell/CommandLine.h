#pragma once

#include <optional>

// The modes that need no display: --help, --version, --wheel and --check. Returns the exit code
// when the arguments ask for one of them, and nothing when the windows should start.
std::optional<int> RunCommandLine(int argc, char** argv);
