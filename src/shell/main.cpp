#include <QApplication>
#include <QLocale>
#include <cstring>

#include "common/Clock.h"
#include "common/DataFolder.h"
#include "common/RandomSource.h"
#include "reader/ReaderMain.h"
#include "shell/CommandLine.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "store/Database.h"
#include "sync/ShippedDraws.h"
#include "sync/WorkbookReading.h"
#include "widgets/Looks.h"
#include "widgets/MessageBoxPrompter.h"
#include "widgets/QtGreek.h"

int main(int argc, char** argv) {
    // Started again as the reader of downloaded workbooks: no windows, no database.
    if (argc > 1 && std::strcmp(argv[1], readerformat::kSwitch) == 0) RunWorkbookReader(argc, argv);
    // Help, version and the scripting modes run before anything needs a display.
    if (const auto code = RunCommandLine(argc, argv)) return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Numvio"));
    QApplication::setOrganizationName(QStringLiteral("Numvio"));
    // Ties the windows to the desktop entry, so the panel shows the program's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMVIO_APP_ID));
    QApplication::setWindowIcon(looks::Icon(looks::Picture::Program));
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    InstallQtGreek();

    const QString dataFolder = ResolveDataFolder(QCoreApplication::applicationDirPath());
    MessageBoxPrompter prompter;
    // One program per data folder, checked before anything opens the database.
    SingleInstance instance(dataFolder);
    if (!instance.Claim(prompter)) return 0;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &BringWindowsForward);

    Database db;
    // A first start without a connection still shows real draws.
    db.SetInitialDraws(ShippedDraws());
    SystemClock clock;
    SeededRandom random(SeededRandom::ClockSeed());
    MainWindow window(db, clock, random, prompter,
                      {dataFolder, QStringLiteral(NUMVIO_RESULT_SERVER), DefaultReaderPath()});
    prompter.SetParent(&window);
    const QString error = window.Load();
    if (!error.isEmpty()) {
        prompter.SetParent(nullptr);
        prompter.Message(error, QStringLiteral("Numvio"), Prompter::Icon::Critical);
        return 1;
    }
    window.show();
    return QApplication::exec();
}
