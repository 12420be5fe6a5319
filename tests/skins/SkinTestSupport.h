#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

// What a person sees: a control rendered in its window, graphics effects (the skin's alpha) included.
inline QImage renderedWindow(QWidget *w)
{
    QWidget *top = w->window();
    QImage img(top->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    top->render(&img);
    return img;
}

inline QColor pixelOf(QWidget *w, QPoint p)
{
    return renderedWindow(w).pixelColor(w->mapTo(w->window(), p));
}

// A white window, so that a half-transparent skin shows as half its colour and half white.
inline void makeWhite(QWidget &window)
{
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    window.setAutoFillBackground(true);
}

inline bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Half the colour over white.
inline QColor halfOverWhite(const QColor &c)
{
    return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}
