#include "platform/ui/SkinnableComponent.h"

#include "platform/ui/Skin.h"

#include <QPainter>
#include <QResizeEvent>

SkinnableComponent::SkinnableComponent(QWidget *parent) : QWidget(parent) {}

SkinnableComponent::~SkinnableComponent()
{
    // Detach while this object is still a SkinnableComponent, so partRemoved overrides are safe.
    Skin *skin = m_skin;
    m_skin = nullptr;
    delete skin;
}

void SkinnableComponent::setSkin(Skin *skin)
{
    if (skin == m_skin)
        return;
    Skin *old = m_skin;
    m_skin = nullptr;
    if (old) {
        old->disconnect(this);
        delete old;
    }
    m_skin = skin;
    if (m_skin) {
        m_skin->setParent(this);
        connect(m_skin, &Skin::stateChangeComplete, this, &SkinnableComponent::skinStateChangeComplete);
        m_skin->attachTo(this);
    }
    update();
    emit skinChanged();
}

void SkinnableComponent::setSkinState(const QString &state)
{
    if (state == m_skinState && (!m_skin || m_skin->currentState() == state)) {
        emit skinStateChangeComplete(state);
        return;
    }
    m_skinState = state;
    if (m_skin)
        m_skin->changeState(state, isVisible());
    else
        emit skinStateChangeComplete(state);
    update();
}

void SkinnableComponent::setStyle(const QString &name, const QVariant &value)
{
    m_styles.insert(name, value);
    if (m_skin)
        m_skin->styleChanged(name);
    update();
    emit styleChanged(name);
}

void SkinnableComponent::clearStyle(const QString &name)
{
    if (m_styles.remove(name) == 0)
        return;
    if (m_skin)
        m_skin->styleChanged(name);
    update();
    emit styleChanged(name);
}

QVariant SkinnableComponent::style(const QString &name, const QVariant &def) const
{
    return m_styles.value(name, def);
}

void SkinnableComponent::partAdded(const QString &, QWidget *) {}

void SkinnableComponent::partRemoved(const QString &, QWidget *) {}

void SkinnableComponent::paintEvent(QPaintEvent *)
{
    if (!m_skin)
        return;
    QPainter painter(this);
    m_skin->paint(painter, rect());
}

void SkinnableComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_skin)
        m_skin->layout(rect());
}
