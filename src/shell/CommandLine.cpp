#include "shell/CommandLine.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>
#include <cstdio>
#include <cstring>

#include "checker/CheckCommand.h"
#include "wheel/WheelCommand.h"

namespace {

void Print(std::FILE* to, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), to);
}

QString HelpText() {
    return QStringLiteral(
        "Χρήση: numvio [ΕΠΙΛΟΓΗ]\n"
        "Χωρίς επιλογές ανοίγει το παράθυρο του προγράμματος.\n"
        "\n"
        "  --wheel ΑΡΙΘΜΟΙ --guarantee T/M [--seconds S] [--seed N]\n"
        "        μειωμένο σύστημα στους ΑΡΙΘΜΟΥΣ (π.χ. 3,7,11-18,40) με εγγύηση\n"
        "        «T αν M»· γράφει μία στήλη ανά γραμμή\n"
        "  --check ΚΕΙΜΕΝΟ [--draws latest|all|ΕΤΟΣ]\n"
        "        ελέγχει στήλες ή σύστημα (π.χ. \"4 7 12 19 26 + 1\") στις\n"
        "        αποθηκευμένες κληρώσεις (όλες, την τελευταία ή ενός έτους)·\n"
        "        γράφει «κατηγορία;στήλες» ανά γραμμή και «κληρώσεις;N»\n"
        "  --help       αυτή η βοήθεια\n"
        "  --version    η έκδοση του προγράμματος\n"
        "\n"
        "Κωδικός εξόδου: 0 επιτυχία, 1 τα δεδομένα δεν διαβάστηκαν, 2 λάθος είσοδος.\n");
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    const char* mode = argv[1];
    if (std::strcmp(mode, "--help") == 0 || std::strcmp(mode, "-h") == 0) {
        Print(stdout, HelpText());
        return 0;
    }
    if (std::strcmp(mode, "--version") == 0) {
        Print(stdout, QStringLiteral("numvio %1\n").arg(QStringLiteral(NUMVIO_VERSION)));
        return 0;
    }
    const bool wheel = std::strcmp(mode, "--wheel") == 0;
    const bool check = std::strcmp(mode, "--check") == 0;
    if (!wheel && !check) return std::nullopt;

    // No display: a core application is enough for the database, the locale and the clock.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Numvio"));
    QCoreApplication::setOrganizationName(QStringLiteral("Numvio"));
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    const QStringList args = QCoreApplication::arguments().mid(1);
    return wheel ? RunWheelCommand(args) : RunCheckCommand(args);
}
