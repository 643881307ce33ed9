#include "sync/SyncPanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "common/Pause.h"
#include "common/Twips.h"
#include "widgets/Looks.h"

namespace {

const std::array<QString, 4> kDesignTexts = {ResultsSync::kConnectText, ResultsSync::kDownloadText,
                                             ResultsSync::kImportText, ResultsSync::kFinishText};
constexpr std::array<int, 4> kLineTops = {2520, 3360, 4320, 5280};

QPixmap BlankImage() {
    QPixmap pixmap(Tw(480), Tw(480));
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// One frame of the animation: a ring of eight balls with the lit ones a quarter turn further on
// each frame.
QPixmap AnimationFrame(int frame) {
    const int size = Tw(480);
    QPixmap pixmap = BlankImage();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double centre = size / 2.0;
    const double radius = size * 0.36;
    const double ball = size * 0.09;
    for (int i = 0; i < 8; ++i) {
        const double angle = (i * 45.0 + frame * 90.0) * M_PI / 180.0;
        const bool lit = i < 2;
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? QColor(255, 255, 0) : QColor(150, 150, 150));
        p.drawEllipse(QPointF(centre + radius * std::cos(angle), centre + radius * std::sin(angle)),
                      lit ? ball * 1.3 : ball, lit ? ball * 1.3 : ball);
    }
    return pixmap;
}

// The corner decorations: a lottery ball with a number of the game on it.
QPixmap CornerBall(int number) {
    const int size = Tw(480);
    QPixmap pixmap = BlankImage();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(size * 0.35, size * 0.35, size * 0.6);
    shade.setColorAt(0, QColor(255, 250, 200));
    shade.setColorAt(1, QColor(200, 140, 0));
    p.setBrush(shade);
    p.setPen(QPen(QColor(90, 60, 0), 1));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    QFont font = looks::Tahoma(9, true);
    font.setPixelSize(size / 3);
    p.setFont(font);
    p.setPen(QColor(64, 64, 64));
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(number));
    return pixmap;
}

QColor ButtonFace() {
    return QApplication::palette().color(QPalette::Button);
}

bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
    }
}

// The widget an event is meant for: the receiver itself, or the widget that owns a shortcut.
QWidget* OwningWidget(QObject* object) {
    for (; object; object = object->parent())
        if (object->isWidgetType()) return static_cast<QWidget*>(object);
    return nullptr;
}

}  // namespace

SyncPanel::SyncPanel(QWidget* parent, Database& db, const Clock& clock, QString server,
                     QString readerPath, QString dataFolder)
    : QFrame(parent),
      m_db(db),
      m_clock(clock),
      m_server(std::move(server)),
      m_readerPath(std::move(readerPath)),
      m_dataFolder(std::move(dataFolder)) {
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(pal);
    // Design time: hidden and out of the way.
    setGeometry(TwRect(12240, 8520, 12580, 10335));
    hide();

    const QFont lineFont = looks::Tahoma(14.25);
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(kDesignTexts[static_cast<size_t>(i)], this);
        label->setObjectName(QStringLiteral("Label5(%1)").arg(i));
        label->setGeometry(TwRect(1440, kLineTops[static_cast<size_t>(i)], 9375, 495));
        label->setFont(lineFont);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(false);
        // The finishing line may carry notes about skipped rows and missing draws.
        label->setWordWrap(true);
        m_lines[static_cast<size_t>(i)] = label;
        SetLine(i, label->text(), kDesignColor);
    }
    for (int i = 0; i < 4; ++i) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image4(%1)").arg(i));
        image->setPixmap(AnimationFrame(i));
        // All four frames lie on the spot of the first.
        image->setGeometry(TwRect(5760, 720, 480, 480));
        image->setVisible(i == 0);
        m_frames[static_cast<size_t>(i)] = image;
    }
    const std::array<QPoint, 4> corners = {QPoint(240, 240), QPoint(11640, 240), QPoint(240, 9000),
                                           QPoint(11640, 9000)};
    const std::array<int, 4> numbers = {5, 20, 1, 45};
    for (int i = 0; i < 4; ++i) {
        auto* image = new QLabel(this);
        image->setObjectName(QStringLiteral("Image5(%1)").arg(i));
        image->setPixmap(CornerBall(numbers[static_cast<size_t>(i)]));
        image->setGeometry(TwRect(corners[static_cast<size_t>(i)].x(),
                                  corners[static_cast<size_t>(i)].y(), 480, 480));
    }
    // Why a step failed, in words, under the step lines.
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("SyncMessage"));
    m_message->setGeometry(TwRect(1440, 6240, 9375, 2400));  // a reason may take five lines
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_message->setWordWrap(true);
    m_message->setFont(looks::Tahoma(10));
    QPalette messagePalette = m_message->palette();
    messagePalette.setColor(QPalette::WindowText, QColor(255, 200, 200));
    m_message->setPalette(messagePalette);
    m_message->hide();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer2"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &SyncPanel::AdvanceAnimation);
}

void SyncPanel::AdvanceAnimation() {
    for (QLabel* frame : m_frames) frame->hide();
    m_frames[static_cast<size_t>(m_progressFrame)]->show();
    m_progressFrame = (m_progressFrame + 1) % 4;
}

bool SyncPanel::SyncResults() {
    // The pauses of a run let a timer tick or a queued click through: it must not start a
    // second run inside this one.
    if (m_running) return false;
    m_running = true;
    m_stopRequested = false;
    // Focus and shortcuts stay with the controls under the panel; without this, Tab, Space
    // or Esc would still reach them.
    qApp->installEventFilter(this);
    const QSize cover = parentWidget() ? parentWidget()->size() : size();
    setGeometry(QRect(QPoint(0, 0), cover));
    raise();
    show();
    m_timer->start();
    repaint();

    SyncSettings settings;
    settings.server = m_server;
    settings.readerPath = m_readerPath;
    settings.workFolder = m_dataFolder;
    settings.limits = m_limits;
    ResultsSync sync(m_db, m_clock, settings);
    if (m_onlineCheck) sync.SetOnlineCheck(m_onlineCheck);
    m_outcome = sync.Run(*this);

    hide();
    m_timer->stop();
    ResetLines();
    qApp->removeEventFilter(this);
    m_running = false;
    return m_outcome.refreshed;
}

bool SyncPanel::eventFilter(QObject* watched, QEvent* event) {
    if (m_running && IsInput(event->type())) {
        const QWidget* target = OwningWidget(watched);
        if (target && target->window() == window()) {
            // Esc is the player's way out of a run that takes too long.
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_stopRequested = true;
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SyncPanel::SetLine(int line, const QString& text, const QColor& color) {
    QLabel* label = m_lines[static_cast<size_t>(line)];
    label->setText(text);
    // A text longer than the line wraps and the line grows downwards; a design text fits.
    label->resize(label->width(), std::max(Tw(495), label->heightForWidth(label->width())));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}

void SyncPanel::StepBegins(int line, const QString& text) {
    SetLine(line, text, kActiveColor);
}

void SyncPanel::StepFails(int line, const QString& text, const QString& reason) {
    SetLine(line, text + ResultsSync::kErrorSuffix, kErrorColor);
    m_message->setText(reason);
    m_message->show();
}

void SyncPanel::Wait(double seconds) {
    Pause(seconds);
}

void SyncPanel::ResetLines() {
    for (int i = 0; i < 4; ++i) SetLine(i, kDesignTexts[static_cast<size_t>(i)], ButtonFace());
    m_message->clear();
    m_message->hide();
}
