#pragma once

// How ViewNavigator changes views. SlideLeft moves the views leftwards: the new one enters from the
// right edge (the usual push); SlideRight moves them rightwards (the usual pop).
enum ViewTransition
{
    SlideLeft,
    SlideRight,
    SlideUp,
    SlideDown,
    NoTransition
};
