#include "platform/ui/ButtonSkinBase.h"

#include "platform/ui/SkinnableComponent.h"

#include <QLabel>

ButtonSkinBase::ButtonSkinBase(States states, QObject *parent) : Skin(parent)
{
    for (const QString &s : states == States::Push ? pushStates() : toggleStates())
        addState(s);
}

QLabel *ButtonSkinBase::labelDisplay() const
{
    return qobject_cast<QLabel *>(part(QStringLiteral("labelDisplay")));
}

QLabel *ButtonSkinBase::iconDisplay() const
{
    return qobject_cast<QLabel *>(part(QStringLiteral("iconDisplay")));
}

const QStringList &ButtonSkinBase::pushStates()
{
    static const QStringList states = {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                                       QStringLiteral("disabled")};
    return states;
}

const QStringList &ButtonSkinBase::toggleStates()
{
    static const QStringList states = {QStringLiteral("up"),
                                       QStringLiteral("over"),
                                       QStringLiteral("down"),
                                       QStringLiteral("disabled"),
                                       QStringLiteral("upAndSelected"),
                                       QStringLiteral("overAndSelected"),
                                       QStringLiteral("downAndSelected"),
                                       QStringLiteral("disabledAndSelected")};
    return states;
}

QColor ButtonSkinBase::tinted(const QColor &color) const
{
    if (!m_tint || !hostComponent())
        return color;
    const QVariant v = style(QStringLiteral("chromeColor"));
    if (!v.isValid())
        return color;
    const QColor chrome =
        v.canConvert<QColor>() && v.typeId() == QMetaType::QColor
            ? v.value<QColor>()
            : (v.typeId() == QMetaType::QString ? QColor(v.toString()) : QColor::fromRgb(QRgb(v.toUInt())));
    if (!chrome.isValid())
        return color;
    const qreal a = color.alphaF();
    auto shift = [a](int channel, int chromeChannel) {
        return qBound(0, channel + qRound((chromeChannel - 204) * a), 255);
    };
    return QColor(shift(color.red(), chrome.red()), shift(color.green(), chrome.green()),
                  shift(color.blue(), chrome.blue()), color.alpha());
}

void ButtonSkinBase::attached()
{
    if (m_hasIcon) {
        auto *icon = new QLabel(hostComponent());
        icon->setAlignment(Qt::AlignCenter);
        icon->hide();
        addPart(QStringLiteral("iconDisplay"), icon);
        icon->hide();
    }
    auto *label = new QLabel(hostComponent());
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    addPart(QStringLiteral("labelDisplay"), label);
}

void ButtonSkinBase::styleChanged(const QString &)
{
    if (hostComponent())
        hostComponent()->update();
}

void ButtonSkinBase::layout(const QRect &rect)
{
    QLabel *icon = iconDisplay();
    QLabel *label = labelDisplay();
    const bool withIcon = icon && icon->pixmap().isNull() == false;
    if (withIcon) {
        const QSize is = icon->pixmap().deviceIndependentSize().toSize();
        const int textWidth = label && !label->text().isEmpty() ? label->sizeHint().width() : 0;
        const int gap = textWidth > 0 ? 8 : 0;
        const int total = is.width() + gap + textWidth;
        int x = rect.x() + qMax(0, (rect.width() - total) / 2);
        icon->setGeometry(x, rect.y() + (rect.height() - is.height()) / 2, is.width(), is.height());
        if (label)
            label->setGeometry(x + is.width() + gap, rect.y(), qMax(0, rect.right() - (x + is.width() + gap)),
                               rect.height());
    } else if (label) {
        label->setGeometry(rect.adjusted(4, 0, -4, 0));
    }
}

qreal ButtonSkinBase::cornerRadiusStyle() const
{
    bool ok = false;
    const qreal r = style(QStringLiteral("cornerRadius"), 2).toReal(&ok);
    return ok ? r : 2;
}
