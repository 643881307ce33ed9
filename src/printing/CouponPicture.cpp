#include "printing/CouponPicture.h"

#include <QPainter>

CouponPicture::CouponPicture(QWidget* parent) : QWidget(parent) {}

void CouponPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF area = rect().adjusted(0, 0, -1, -1);
    p.fillRect(area, QColor(255, 244, 214));
    const QColor ink(200, 60, 40);

    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(14);
    p.setFont(title);
    p.setPen(ink);
    const double head = area.height() * 0.1;
    p.drawText(QRectF(area.left(), area.top(), area.width(), head), Qt::AlignCenter,
               QStringLiteral("ΤΖΟΚΕΡ"));

    QFont small = font();
    small.setPixelSize(qMax(5, static_cast<int>(area.height() / 48)));
    p.setFont(small);
    constexpr int kBoards = 6, kCols = 5, kMainRows = 9, kJokerRows = 4;
    const double margin = 6;
    const double boardWidth = (area.width() - margin * (kBoards + 1)) / kBoards;
    const double cell = boardWidth / kCols;
    const double rowHeight = (area.height() - head - 3 * margin) / (kMainRows + kJokerRows + 1);
    for (int b = 0; b < kBoards; ++b) {
        const double left = area.left() + margin + b * (boardWidth + margin);
        double top = area.top() + head;
        p.setPen(ink);
        p.drawText(QRectF(left, top, boardWidth, rowHeight), Qt::AlignCenter,
                   QString(QChar(0x0391 + b)));
        top += rowHeight;
        auto grid = [&](int rows, int count, const QColor& fill) {
            for (int k = 0; k < count; ++k) {
                const int column = k % kCols;
                const int row = k / kCols;
                const QRectF box(left + column * cell, top + row * rowHeight, cell, rowHeight);
                p.setPen(ink);
                p.setBrush(fill);
                p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
                p.drawText(box, Qt::AlignCenter, QString::number(k + 1));
            }
            top += rows * rowHeight + margin;
        };
        grid(kMainRows, 45, Qt::white);
        grid(kJokerRows, 20, QColor(255, 226, 200));
    }
}
