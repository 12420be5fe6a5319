#include "broadcaster/skin/LoginButtonHostParticipantSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QLabel>
#include <QPainter>

LoginButtonHostParticipantSkin::LoginButtonHostParticipantSkin(QObject *parent) : Skin(parent)
{
    addStates(toggleButtonStates(), 1.0);
}

void LoginButtonHostParticipantSkin::attached()
{
    auto *label = new QLabel(hostComponent());
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    addPart(QStringLiteral("labelDisplay"), label);
}

QColor LoginButtonHostParticipantSkin::fillColor() const
{
    return currentState().endsWith(QLatin1String("AndSelected")) ? QColor(0x48, 0x7a, 0x9e)
                                                                 : QColor(0xad, 0xc0, 0xce);
}

void LoginButtonHostParticipantSkin::layout(const QRect &rect)
{
    if (QWidget *label = part(QStringLiteral("labelDisplay")))
        label->setGeometry(rect.adjusted(4, 0, -4, 0));
}

void LoginButtonHostParticipantSkin::paint(QPainter &painter, const QRect &rect)
{
    painter.fillRect(rect, fillColor());
}
