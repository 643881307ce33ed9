#include "recent/RecentDrawsPanel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "common/Twips.h"
#include "widgets/Looks.h"

namespace {

constexpr int kRowLeft = 120;
constexpr int kRowTop = 360;
constexpr int kRowStep = 240;

void SetRowLook(QLabel* row, const QColor& text, bool opaqueWhite) {
    QPalette p = row->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, Qt::white);
    row->setPalette(p);
    row->setAutoFillBackground(opaqueWhite);
    QFont f = row->font();
    f.setBold(false);
    row->setFont(f);
}

// The update sign: a small amber disc with an exclamation mark, about a text line high.
QPixmap UpdateSignPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 90, 0), 1));
    p.setBrush(QColor(255, 190, 40));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    p.setPen(QPen(QColor(60, 30, 0), std::max(1.5, size / 7.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(size / 2.0, size * 0.24), QPointF(size / 2.0, size * 0.56));
    p.drawPoint(QPointF(size / 2.0, size * 0.76));
    return picture;
}

QColor FromRgb(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

}  // namespace

RecentDrawsPanel::RecentDrawsPanel(QGroupBox* frame, const RecentDraws& model)
    : QObject(frame), m_frame(frame), m_model(model) {
    const QFont rowFont = looks::Courier(9.75);
    m_template = new QLabel(QStringLiteral("00"), frame);
    m_template->setObjectName(QStringLiteral("LabelXX(0)"));
    m_template->setGeometry(TwRect(1320, 240, 255, 255));
    m_template->setFont(looks::Courier(9.75, true));
    m_template->setIndent(0);
    m_template->setMargin(0);
    {
        QPalette p = m_template->palette();
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        p.setColor(QPalette::Window, QColor(255, 255, 0));
        m_template->setPalette(p);
    }
    m_template->hide();

    for (int k = 0; k < RecentDraws::kRows; ++k) {
        auto* row = new QLabel(frame);
        row->setObjectName(QStringLiteral("Label6(%1)").arg(k));
        row->setFont(rowFont);
        row->setIndent(0);
        row->setMargin(0);
        row->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        row->setGeometry(TwRect(kRowLeft, kRowTop + kRowStep * k, 4695, 255));
        row->installEventFilter(this);
        m_rows[static_cast<size_t>(k)] = row;
    }
    m_x = new QLabel(QStringLiteral("X"), frame);
    m_x->setObjectName(QStringLiteral("Label17"));
    m_x->setGeometry(TwRect(4560, 0, 255, 255));
    m_x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_x->setCursor(Qt::PointingHandCursor);
    looks::SetLabelColours(m_x, QColor(0, 0, 255));
    m_x->installEventFilter(this);

    frame->setTitle(m_model.Caption());
    ShowRows();
    ApplyRamp();
}

void RecentDrawsPanel::ShowRows() {
    m_frame->setTitle(m_model.Caption());
    for (int k = 0; k < RecentDraws::kRows; ++k) {
        m_rows[static_cast<size_t>(k)]->setText(m_model.Rows().at(k));
        m_rows[static_cast<size_t>(k)]->setToolTip(m_model.Tooltips().at(k));
    }
}

void RecentDrawsPanel::ShowUpdateWarning(const QString& tooltip) {
    if (tooltip.isEmpty()) {
        if (m_updateSign) m_updateSign->hide();
        return;
    }
    if (!m_updateSign) {
        m_updateSign = new QLabel(m_frame);
        m_updateSign->setObjectName(QStringLiteral("UpdateSign"));
    }
    // Just after the caption's box, on its line.
    const QRect caption = looks::FrameCaptionRect(m_frame);
    const int size = std::max(10, caption.height() - 4);
    m_updateSign->setPixmap(UpdateSignPicture(size));
    m_updateSign->setGeometry(caption.right() + 2, std::max(0, caption.center().y() - size / 2),
                              size, size);
    m_updateSign->setToolTip(tooltip);
    m_updateSign->raise();
    m_updateSign->show();
}

void RecentDrawsPanel::ApplyRamp() {
    for (int k = 0; k < RecentDraws::kRows; ++k)
        SetRowLook(m_rows[static_cast<size_t>(k)], QColor(8 * k, 8 * k, 8 * k), false);
}

int RecentDrawsPanel::ColumnLeft(int row, int column) const {
    const QLabel* label = m_rows[static_cast<size_t>(row)];
    // The width of the text before the column as the row lays it out: a character's advance is
    // rarely a whole pixel, and a rounded one drifts by several pixels by the joker's column.
    const qreal before =
        QFontMetricsF(label->font()).horizontalAdvance(label->text().left(column - 1));
    return label->x() + label->contentsRect().left() + qRound(before);
}

void RecentDrawsPanel::ClearMarkers() {
    for (QLabel* m : m_markers) delete m;
    m_markers.clear();
}

void RecentDrawsPanel::MarkRow(int c) {
    if (c < 0 || c >= RecentDraws::kRows) return;
    QStringList texts;
    for (const QLabel* row : m_rows) texts << row->text();
    ClearMarkers();
    for (int j = 0; j < RecentDraws::kRows; ++j)
        if (j != c) SetRowLook(m_rows[static_cast<size_t>(j)], Qt::black, false);

    for (const RecentMarker& marker : BuildRecentMarkers(texts, c)) {
        const QLabel* row = m_rows[static_cast<size_t>(marker.row)];
        auto* label = new QLabel(marker.text, m_frame);
        label->setObjectName(QStringLiteral("LabelXX(%1)").arg(m_markers.size() + 1));
        label->setFont(m_template->font());
        label->setIndent(0);
        label->setMargin(0);
        label->setAlignment(m_template->alignment());
        QPalette p = m_template->palette();
        p.setColor(QPalette::WindowText, FromRgb(marker.rgb));
        label->setPalette(p);
        label->setAutoFillBackground(true);
        const int width = qCeil(QFontMetricsF(label->font()).horizontalAdvance(marker.text)) + 1;
        label->setGeometry(ColumnLeft(marker.row, marker.column), row->y(), width, row->height());
        label->raise();
        label->show();
        m_markers.push_back(label);
    }
    // The clicked row keeps its own text colour on an opaque white background.
    m_rows[static_cast<size_t>(c)]->setAutoFillBackground(true);
}

bool RecentDrawsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* label = qobject_cast<QLabel*>(watched);
        if (mouse->button() == Qt::LeftButton && label &&
            label->rect().contains(mouse->position().toPoint())) {
            if (label == m_x) {
                ClearMarkers();
                ApplyRamp();
                return true;
            }
            for (int k = 0; k < RecentDraws::kRows; ++k) {
                if (label == m_rows[static_cast<size_t>(k)]) {
                    MarkRow(k);
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
