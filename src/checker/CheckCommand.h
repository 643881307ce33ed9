#pragma once

#include <QStringList>

// `numvio --check TEXT [--draws latest|all|YYYY]`: the columns each prize tier had over the
// stored draws, one `tier;columns` line each. args starts at "--check". Returns the exit code.
int RunCheckCommand(const QStringList& args);
