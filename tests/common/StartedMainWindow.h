#pragma once

#include <QDate>
#include <QDateTime>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "common/Clock.h"
#include "common/RandomSource.h"
#include "common/RecordingPrompter.h"
#include "shell/MainWindow.h"
#include "store/Database.h"
#include "store/Settings.h"

// A main window loaded over a fresh data folder, as the program starts it, with a fixed clock
// and random source; the start-up synchronisation is stopped (it is the sync tests' business).
// `lastdate` seeds the day of the last synchronisation; `server` is the result server.
struct StartedMainWindow {
    static inline const QDateTime kNow{QDate(2026, 12, 12), QTime(10, 0)};

    explicit StartedMainWindow(const QDate& lastdate = QDate(),
                               const QString& server = QStringLiteral("http://127.0.0.1:1")) {
        QStandardPaths::setTestModeEnabled(true);
        if (lastdate.isValid()) {
            Database seed;
            if (seed.Open(dir.path()).isEmpty()) SaveLastDate(seed, lastdate);
        }
        window = std::make_unique<MainWindow>(db, clock, random, prompter,
                                              MainWindowOptions{dir.path(), server, QString()});
        error = window->Load();
        window->findChild<QTimer*>("Timer1")->stop();
    }
    template <typename T = QWidget>
    T* Find(const QString& name) const {
        T* w = window->findChild<T*>(name);
        if (!w) qWarning("no child %s", qPrintable(name));
        return w;
    }

    QTemporaryDir dir;
    Database db;
    FixedClock clock{kNow};
    SeededRandom random{7};
    RecordingPrompter prompter;
    std::unique_ptr<MainWindow> window;
    QString error;
};
