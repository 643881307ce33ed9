#pragma once

#include <QFrame>
#include <array>
#include <functional>

#include "sync/ResultsSync.h"

class Clock;
class Database;
class QLabel;
class QTimer;

// Frame1: the progress panel of a synchronisation. It covers the whole main window while a run
// is in progress, shows the four step lines (Label5(0..3)) and a four-frame animation
// (Image4(0..3) on Timer2), and is hidden again when the run ends.
class SyncPanel : public QFrame, private SyncObserver {
    Q_OBJECT
public:
    SyncPanel(QWidget* parent, Database& db, const Clock& clock, QString server, QString readerPath,
              QString dataFolder);

    // SyncResults: runs one whole synchronisation with the panel shown. True when the draw
    // table now holds the downloaded draws (the caller then refreshes what shows them). While
    // the panel covers the window nothing under it takes keyboard or mouse input, and a request
    // that arrives during a run does nothing (false). Esc stops the run before anything is
    // stored, keeping every stored draw, and the panel says so.
    bool SyncResults();
    bool IsRunning() const { return m_running; }

    // Tick of Timer2: shows the next image of the animation.
    void AdvanceAnimation();
    int ProgressFrame() const { return m_progressFrame; }
    const SyncOutcome& LastOutcome() const { return m_outcome; }

    // Tests decide whether the machine is online and how patient the downloads are.
    void SetOnlineCheck(std::function<bool()> check) { m_onlineCheck = std::move(check); }
    void SetDownloadLimits(const DownloadLimits& limits) { m_limits = limits; }

    static inline const QColor kDesignColor{128, 128, 128};
    static inline const QColor kActiveColor{255, 255, 0};
    static inline const QColor kErrorColor{255, 0, 0};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StepBegins(int line, const QString& text) override;
    void StepFails(int line, const QString& text, const QString& reason) override;
    void Wait(double seconds) override;
    bool StopRequested() override { return m_stopRequested; }
    void SetLine(int line, const QString& text, const QColor& color);
    void ResetLines();

    Database& m_db;
    const Clock& m_clock;
    QString m_server;
    QString m_readerPath;
    QString m_dataFolder;
    std::function<bool()> m_onlineCheck;
    DownloadLimits m_limits;
    SyncOutcome m_outcome;

    std::array<QLabel*, 4> m_lines{};
    std::array<QLabel*, 4> m_frames{};
    QLabel* m_message = nullptr;
    QTimer* m_timer = nullptr;
    int m_progressFrame = 0;  // the image the animation shows next; kept from run to run
    bool m_running = false;
    bool m_stopRequested = false;  // Esc was pressed during this run
};
