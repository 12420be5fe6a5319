/*
 * Draws a tick box and its caption as two parts of the host. attached() makes both parts, layout()
 * sizes the box from the control's height and puts the caption in the remaining width, and
 * paintBox() draws the picture that boxPicture() picks for the current state. A state change only
 * repaints the box, since the caption looks the same in each state.
 */
#include "broadcaster/skin/LoginCheckBoxSkin.h"

#include "broadcaster/AssetConstants.h"
#include "platform/ui/SkinPart.h"
#include "platform/ui/SkinnableComponent.h"

#include <QLabel>
#include <QPainter>

namespace {
const int kGap = 12;
const int kFocusMargin = 3;
} // namespace

LoginCheckBoxSkin::LoginCheckBoxSkin(QObject *parent) : Skin(parent)
{
    addStates(toggleButtonStates(), 1.0);
}

void LoginCheckBoxSkin::attached()
{
    m_box = new SkinPart(hostComponent(), [this](QPainter &p, const QRect &r) { paintBox(p, r); });
    addPart(QStringLiteral("box"), m_box);
    auto *label = new QLabel(hostComponent());
    label->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label->setTextFormat(Qt::PlainText);
    addPart(QStringLiteral("labelDisplay"), label);
}

const AssetImage &LoginCheckBoxSkin::boxPicture() const
{
    // Before the host sets a state the skin is in "disabledAndSelected", which shows the base picture.
    const QString s = currentState();
    // "disabledAndSelected" is left out, so a disabled box shows the unticked picture even when it
    // is selected.
    const bool ticked = s == QLatin1String("upAndSelected") || s == QLatin1String("overAndSelected") ||
                        s == QLatin1String("downAndSelected");
    return ticked ? AssetConstants::IMAGE_CHECK_ON() : AssetConstants::IMAGE_CHECK_OFF();
}

void LoginCheckBoxSkin::stateChanged(const QString &, const QString &)
{
    // m_box is null until attached() has run, so an earlier state change repaints nothing.
    if (m_box)
        m_box->update();
}

void LoginCheckBoxSkin::layout(const QRect &rect)
{
    // The box follows the height the layout gives the control.
    const int box = qMax(8, qMin(qRound(rect.height() * 0.72), rect.height() - 2 * kFocusMargin));
    // The part is larger than the picture by the focus margin on each side. A height of 40 gives a
    // box of 29 in a part of 35, and the caption starts at 47.
    if (m_box)
        m_box->setGeometry(rect.x(), rect.y() + (rect.height() - box - 2 * kFocusMargin) / 2,
                           box + 2 * kFocusMargin, box + 2 * kFocusMargin);
    if (QWidget *label = part(QStringLiteral("labelDisplay"))) {
        const int x = rect.x() + box + 2 * kFocusMargin + kGap;
        // QRect::right() is x + width - 1, hence the + 1. A control too narrow for a caption gives
        // it width 0, not a negative one.
        label->setGeometry(x, rect.y(), qMax(0, rect.right() - x + 1), rect.height());
    }
}

void LoginCheckBoxSkin::paintBox(QPainter &painter, const QRect &rect)
{
    const QRect box = rect.adjusted(kFocusMargin, kFocusMargin, -kFocusMargin, -kFocusMargin);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(box, boxPicture().pixmap(box.size(), Qt::IgnoreAspectRatio));
    if (hostComponent() && hostComponent()->hasFocus()) {
        painter.setPen(QPen(QColor(0xa9, 0xcb, 0xe4), 2));
        painter.setBrush(Qt::NoBrush);
        // Inset by 1, the two-pixel stroke stays inside the part and leaves one pixel free before
        // the picture.
        painter.drawRoundedRect(QRectF(rect).adjusted(1, 1, -1, -1), 6, 6);
    }
}
