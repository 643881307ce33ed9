#include "checker/CheckCommand.h"

#include <cstdio>

int RunCheckCommand(const QStringList& /*args*/) {
    std::fputs("Ο έλεγχος από τη γραμμή εντολών δεν είναι ακόμη διαθέσιμος.\n", stderr);
    return 2;
}
