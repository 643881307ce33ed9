#include "wheel/WheelCommand.h"

#include <cstdio>

int RunWheelCommand(const QStringList& /*args*/) {
    std::fputs("Τα μειωμένα συστήματα δεν είναι ακόμη διαθέσιμα.\n", stderr);
    return 2;
}
