/*
 * Replaces the link button's background with a single rounded wash, whose strength depends on the
 * state name of this instance.
 */
#include "broadcaster/skin/TransparentLinkButtonSkin.h"

#include "platform/ui/LinkButton.h"
#include "platform/ui/StyleSheet.h"

#include <QPainter>

QColor TransparentLinkButtonSkin::washFor(const QString &stateName)
{
    static const QStringList touched = {QStringLiteral("overSkin"), QStringLiteral("downSkin"),
                                        QStringLiteral("selectedOverSkin"),
                                        QStringLiteral("selectedDownSkin")};
    QColor c(0, 0, 0);
    // A name outside the list, the disabled ones included, gets alpha 0: the shape is still drawn
    // but nothing shows.
    c.setAlphaF(touched.contains(stateName) ? 0.2 : 0.0);
    return c;
}

void TransparentLinkButtonSkin::updateDisplayList(double w, double h)
{
    // The base draws first and clearGraphics() then drops its drawing; clearing any later would
    // erase the wash as well.
    LinkButtonSkin::updateDisplayList(w, h);
    const double r = host() ? StyleSheet::toNumber(host()->style(QStringLiteral("cornerRadius")), 4) : 4;
    // None of the toolkit's background stays.
    clearGraphics();
    QPainter p(&graphicsToDraw());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(washFor(name()));
    p.drawRoundedRect(QRectF(0, 0, w, h), r, r);
}
