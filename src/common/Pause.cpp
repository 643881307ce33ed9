#include "common/Pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

namespace {
double g_scale = 1.0;
}

void SetPauseScale(double scale) {
    g_scale = scale;
}

void Pause(double seconds) {
    if (seconds <= 0) return;
    const auto total = static_cast<qint64>(seconds * g_scale * 1000.0);
    QElapsedTimer timer;
    timer.start();
    do {
        const qint64 left = total - timer.elapsed();
        if (left <= 0) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(left));
        // processEvents returns at once when nothing is pending; do not spin a core.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 10)));
    } while (timer.elapsed() < total);
}
