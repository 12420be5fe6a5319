/*
 * Gives a pop-up its four states and a "chrome" widget that is visible only while needed. The
 * chrome is shown as soon as an open state is entered, but hidden only when a closed state has
 * completed.
 */
#include "platform/ui/PopUpSkin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QWidget>

namespace {

bool isClosedState(const QString &state)
{
    return state == QLatin1String("closed") || state == QLatin1String("disabledAndClosed");
}

} // namespace

PopUpSkin::PopUpSkin(QObject *parent) : Skin(parent)
{
    addState(QStringLiteral("normal"), 1.0);
    addState(QStringLiteral("disabled"), 0.5);
    addState(QStringLiteral("closed"), 0.0);
    addState(QStringLiteral("disabledAndClosed"), 0.0);
    // Transitions pair each open state with its own closed one; none is added between "normal" and
    // "disabled".
    addTransition(QStringLiteral("closed"), QStringLiteral("normal"));
    addTransition(QStringLiteral("normal"), QStringLiteral("closed"));
    addTransition(QStringLiteral("disabledAndClosed"), QStringLiteral("disabled"));
    addTransition(QStringLiteral("disabled"), QStringLiteral("disabledAndClosed"));
    connect(this, &Skin::stateChangeComplete, this, &PopUpSkin::onStateComplete);
}

void PopUpSkin::attached()
{
    m_chrome = new QWidget(hostComponent());
    addPart(QStringLiteral("chrome"), m_chrome);
}

void PopUpSkin::stateChanged(const QString &, const QString &to)
{
    // Closing fades the chrome out before it is hidden; opening shows it before fading in.
    if (m_chrome && !isClosedState(to))
        m_chrome->show();
}

void PopUpSkin::onStateComplete(const QString &state)
{
    // The current state is compared too, so a late completion of a closed state cannot hide the
    // chrome of a pop-up that has reopened.
    if (m_chrome && isClosedState(state) && currentState() == state)
        m_chrome->hide();
}
