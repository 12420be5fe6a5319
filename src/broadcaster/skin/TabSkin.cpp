#include "broadcaster/skin/TabSkin.h"

#include "broadcaster/skin/AppStyleSheet.h"
#include "platform/ui/StyleSheet.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

TabSkin::TabSkin(QObject *parent) : TabSkin(STYLE_NAME, parent) {}

TabSkin::TabSkin(const QString &styleName, QObject *parent) : BorderSkin(parent), m_fixedStyleName(styleName)
{
    AppStyleSheet::install();
    addStates(toggleButtonStates(), 1.0);
    // Taken before the first drawing, so the caption has its colour from the start.
    setStyleName(m_fixedStyleName);
}

void TabSkin::attached()
{
    auto *label = new QLabel(hostComponent());
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    addPart(QStringLiteral("labelDisplay"), label);
}

QLabel *TabSkin::labelDisplay() const
{
    return qobject_cast<QLabel *>(part(QStringLiteral("labelDisplay")));
}

void TabSkin::layout(const QRect &rect)
{
    if (QLabel *label = labelDisplay()) {
        label->setGeometry(rect.adjusted(6, 0, -6, 0));
        QFont f = label->font();
        f.setBold(style(QStringLiteral("fontWeight")).toString() == QLatin1String("bold"));
        label->setFont(f);
    }
}

void TabSkin::paint(QPainter &painter, const QRect &rect)
{
    // Every drawing pass starts by taking the style name; from the second on nothing changes.
    if (styleName() != m_fixedStyleName)
        setStyleName(m_fixedStyleName);
    // A tab stands on its page: only its top corners are rounded, so it runs into the page's header.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect);
    const qreal radius = qMin(StyleSheet::toNumber(style(QStringLiteral("cornerRadius")), 0),
                              qMin(box.width(), box.height()) / 2);
    QPainterPath shape;
    shape.moveTo(box.bottomLeft());
    shape.lineTo(box.left(), box.top() + radius);
    shape.arcTo(QRectF(box.left(), box.top(), 2 * radius, 2 * radius), 180, -90);
    shape.lineTo(box.right() - radius, box.top());
    shape.arcTo(QRectF(box.right() - 2 * radius, box.top(), 2 * radius, 2 * radius), 90, -90);
    shape.lineTo(box.bottomRight());
    shape.closeSubpath();
    QColor fill = StyleSheet::toColor(style(QStringLiteral("backgroundColor")));
    if (fill.isValid()) {
        fill.setAlphaF(qBound(0.0, StyleSheet::toNumber(style(QStringLiteral("backgroundAlpha")), 1), 1.0));
        painter.fillPath(shape, fill);
    }
    // The selected tab's accent: a stripe along its top edge, inside the rounded shape.
    const QColor accent = StyleSheet::toColor(style(QStringLiteral("accentColor")));
    const qreal accentHeight = StyleSheet::toNumber(style(QStringLiteral("accentThickness")), 0);
    if (accent.isValid() && accentHeight > 0) {
        painter.save();
        painter.setClipPath(shape);
        painter.fillRect(QRectF(box.left(), box.top(), box.width(), accentHeight), accent);
        painter.restore();
    }
    // A pressed tab darkens a little, so the tap shows.
    if (currentState() == QLatin1String("down") || currentState() == QLatin1String("downAndSelected"))
        painter.fillPath(shape, QColor(0, 0, 0, 40));
}
