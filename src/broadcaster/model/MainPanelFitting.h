#pragma once

#include <QSize>

// The 4:3 fitting of the main panel's video windows, done on each completed layout of the video
// container in the view state "normal". Pure arithmetic so the figures can be checked in tables;
// the layouts apply a size only when it differs from the current one, so a fit never loops.
class MainPanelFitting
{
public:
    static constexpr double RATIO = 4.0 / 3.0;
    // A size pair is off shape beyond this many pixels.
    static constexpr int TOLERANCE = 10;

    struct Phone
    {
        int containerHeight; // -1: the container keeps the full height it was given
        QSize host;
        QSize candidate; // empty without a candidate
    };
    // width: the container's (full) width; height: the height the panel offers it.
    static Phone phone(int width, int height, bool candidateShown);

    struct Tablet
    {
        bool changed; // false: the windows keep their sizes
        QSize host;
        QSize candidate; // empty without a candidate
    };
    // The container's width and height.
    static Tablet tablet(int width, int height, bool candidateShown);

    static bool offShape(double w, double h);
};
