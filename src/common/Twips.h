#pragma once

#include <QRect>

// Positions and sizes are laid out in twips; at 96 dots per inch a pixel is 15 twips.
constexpr int Tw(int twips) {
    return (twips + 7) / 15;
}
constexpr QRect TwRect(int left, int top, int width, int height) {
    return QRect(Tw(left), Tw(top), Tw(width), Tw(height));
}
