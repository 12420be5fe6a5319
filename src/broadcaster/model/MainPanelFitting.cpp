/*
 * Computes window sizes from a container's size: the phone layout fits by width or by halved
 * height, the tablet layout by whichever side limits a 4:3 picture.
 */
#include "broadcaster/model/MainPanelFitting.h"

#include <cmath>

bool MainPanelFitting::offShape(double w, double h)
{
    return std::abs(w - h * RATIO) > TOLERANCE;
}

MainPanelFitting::Phone MainPanelFitting::phone(int width, int height, bool candidateShown)
{
    if (!candidateShown) {
        const int h = int(width / RATIO);
        return {h, QSize(width, h), QSize()};
    }
    // Host above candidate, each half the height at 4:3.
    const int half = height / 2;
    const int w = int(half * RATIO);
    return {-1, QSize(w, half), QSize(w, half)};
}

MainPanelFitting::Tablet MainPanelFitting::tablet(int width, int height, bool candidateShown)
{
    const double W = width, H = height;
    if (!candidateShown) {
        if (offShape(W, H) && W > H * RATIO)
            return {true, QSize(int(H * RATIO - 2), height - 2), QSize()};
        if (offShape(W, H))
            return {true, QSize(width - 2, int(W / RATIO - 2)), QSize()};
        return {true, QSize(width - 2, height - 2), QSize()};
    }
    const double half = W / 2;
    // Too wide: at 1000 by 300 each half is 500, above 400, so both windows become 395 by 298.
    if (offShape(half, H) && half > H * RATIO) {
        const QSize s(int(H * RATIO - 5), height - 2);
        return {true, s, s};
    }
    // Too tall: at 800 by 600 each half is 400, below 800, so both become 395 by 298.
    if (offShape(half, H)) {
        const QSize s(int(half - 5), int(W / RATIO / 2 - 2));
        return {true, s, s};
    }
    return {false, QSize(), QSize()};
}
