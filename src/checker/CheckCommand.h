#pragma once

#include <QString>
#include <QStringList>

// `numvio --check TEXT [--draws latest|all|YYYY]`: a column or system, typed as in the column
// checker, against the stored draws (all of them unless --draws says otherwise). Prints one
// `field;value` line per item, the first field naming it: `tier;columns` for every prize tier,
// best first, then `κληρώσεις;N` with the number of draws checked. Scripts read a line by its
// first field: later versions may add lines.
//
// jdata.mdb is only read (it may be open in the program at the same time); a missing file is
// not created. Exit codes: 0 done, 1 the draws could not be read, 2 bad input; the Greek
// message goes to the error stream.
//
// args starts at "--check". This form finds the data folder as the program does and writes to
// stdout and stderr.
int RunCheckCommand(const QStringList& args);
// The same over a given data folder, with what it prints left in out and err.
int RunCheckCommand(const QStringList& args, const QString& dataFolder, QString& out, QString& err);
