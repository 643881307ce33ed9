#pragma once

#include <QWidget>

// A drawing of a six-column Joker play coupon, the decoration beside the coupon options: six
// boards of the numbers 1..45 over the jokers 1..20.
class CouponPicture final : public QWidget {
    Q_OBJECT
public:
    explicit CouponPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
