#include "broadcaster/skin/ComboBoxToggleButtonSkin.h"

#include <QLabel>
#include <QPainter>

ComboBoxToggleButtonSkin::ComboBoxToggleButtonSkin(QObject *parent) : ButtonSkinBase(States::Toggle, parent)
{
}

void ComboBoxToggleButtonSkin::attached()
{
    setHasIcon(false);
    ButtonSkinBase::attached();
    if (QLabel *label = labelDisplay())
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
}

QPainterPath ComboBoxToggleButtonSkin::mark(const QRect &rect)
{
    const qreal w = qBound(8.0, rect.height() * 0.36, 18.0);
    const qreal h = w * 0.55;
    const qreal cx = rect.right() + 1 - rect.height() / 2.0;
    const qreal cy = rect.center().y() + 0.5;
    QPainterPath path;
    path.moveTo(cx - w / 2, cy - h / 2);
    path.lineTo(cx + w / 2, cy - h / 2);
    path.lineTo(cx, cy + h / 2);
    path.closeSubpath();
    return path;
}

void ComboBoxToggleButtonSkin::layout(const QRect &rect)
{
    if (QLabel *label = labelDisplay())
        label->setGeometry(rect.adjusted(12, 0, -rect.height(), 0));
}

void ComboBoxToggleButtonSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, fillColor());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(markColor());
    painter.drawPath(mark(rect));
}
