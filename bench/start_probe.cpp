// A whole start of a Qt program up to its first painted window, then it ends. Built twice: as
// the bare floor (an empty window of the main window's size) and as the program's own start
// (the main window on a data folder given as the first argument).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "common/Twips.h"
#ifndef NUMVIO_BARE_START
#include "BenchApplication.h"
#include "common/Clock.h"
#include "common/RandomSource.h"
#include "shell/MainWindow.h"
#include "store/Database.h"
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef NUMVIO_BARE_START
    QWidget window;
    window.setFixedSize(Tw(12465), Tw(9690));
#else
    if (argc < 2) return 2;
    Database db;
    const FixedClock clock(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    SeededRandom random(SeededRandom::ClockSeed());
    SilentPrompter prompter;
    MainWindow window(
        db, clock, random, prompter,
        {QString::fromLocal8Bit(argv[1]), QStringLiteral("http://127.0.0.1:1"), QString()});
    if (!window.Load().isEmpty()) return 1;
#endif
    window.show();
    // Queued behind the first paint of the window.
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
