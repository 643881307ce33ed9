#pragma once

#include <QApplication>

#include "common/Prompter.h"

// The benchmarks draw real widgets, so the program needs one QApplication, made on first use
// and kept to the end (destroying it among the other statics upsets Qt's thread storage).
inline void EnsureWidgetApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "numvio_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// Benchmarks answer every message silently.
class SilentPrompter final : public Prompter {
public:
    void Message(const QString&, const QString&, Icon) override {}
    bool Ask(const QString&, const QString&, Answer = Answer::Yes) override { return true; }
};
