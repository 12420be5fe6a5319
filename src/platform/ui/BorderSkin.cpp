/*
 * Draws one rounded rectangle whose fill and outline come from the styles. Each paint reads the
 * styles afresh and nothing is cached, so a style change only has to request a repaint.
 */
#include "platform/ui/BorderSkin.h"

#include "platform/ui/SkinnableComponent.h"
#include "platform/ui/StyleSheet.h"

#include <QPainter>

BorderSkin::BorderSkin(QObject *parent) : Skin(parent) {}

void BorderSkin::styleChanged(const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

void BorderSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = StyleSheet::toNumber(style(QStringLiteral("cornerRadius")), 0);
    const bool solid = style(QStringLiteral("borderStyle")).toString() == QLatin1String("solid");
    const qreal thickness = solid ? StyleSheet::toNumber(style(QStringLiteral("borderThickness")), 1) : 0;
    // A pen is centred on its path, so the box shrinks by half the thickness to keep the border
    // inside rect. A thickness of 4 insets each side by 2.
    const QRectF box = QRectF(rect).adjusted(thickness / 2, thickness / 2, -thickness / 2, -thickness / 2);
    QColor fill = StyleSheet::toColor(style(QStringLiteral("backgroundColor")));
    if (fill.isValid())
        fill.setAlphaF(qBound(0.0, StyleSheet::toNumber(style(QStringLiteral("backgroundAlpha")), 1), 1.0));
    // Stays NoPen at thickness 0, because a QPen of width 0 would still draw a hairline.
    QPen pen(Qt::NoPen);
    if (thickness > 0) {
        QColor border = StyleSheet::toColor(style(QStringLiteral("borderColor")));
        if (!border.isValid())
            border = QColor(0xb7, 0xba, 0xbc);
        border.setAlphaF(qBound(0.0, StyleSheet::toNumber(style(QStringLiteral("borderAlpha")), 1), 1.0));
        pen = QPen(border, thickness);
    }
    painter.setPen(pen);
    // Without a valid background colour only the border is drawn.
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    painter.drawRoundedRect(box, radius, radius);
}
