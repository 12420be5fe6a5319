/*
 * Connects a widget to its replaceable skin: painting, resizing, state and style changes are
 * passed on to the skin, and its completion signal is passed back out. State and styles are stored
 * here, so they remain when the skin is replaced. Style lookups go from the component outwards to
 * its ancestors, while change notices go inwards to the components it contains.
 */
#include "platform/ui/SkinnableComponent.h"

#include "platform/ui/Skin.h"
#include "platform/ui/StyleSheet.h"

#include <QPainter>
#include <QResizeEvent>

SkinnableComponent::SkinnableComponent(QWidget *parent) : QWidget(parent) {}

SkinnableComponent::~SkinnableComponent()
{
    // Detach while this object is still a SkinnableComponent, so partRemoved overrides are safe.
    Skin *skin = m_skin;
    // Cleared first, so code that runs during the skin's destruction finds no skin through skin().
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
    // The skin is stored and connected before attachTo(), so an override that calls skin() while
    // parts are added finds it, and a completion during attaching is forwarded.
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
    // Asking again for the state already shown still reports completion, so a caller waiting for
    // the signal is not left hanging.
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
    announceStyle(name);
}

void SkinnableComponent::clearStyle(const QString &name)
{
    if (m_styles.remove(name) == 0)
        return;
    announceStyle(name);
}

void SkinnableComponent::setStyleName(const QString &name)
{
    if (name == m_styleName)
        return;
    m_styleName = name;
    announceStyle(QStringLiteral("styleName"));
}

void SkinnableComponent::announceStyle(const QString &name)
{
    if (m_skin)
        m_skin->styleChanged(name);
    update();
    emit styleChanged(name);
    // Components inside hear of a change they may inherit.
    if (name == QLatin1String("styleName") || StyleSheet::isInheriting(name)) {
        // findChildren() searches all depths, so the signal is emitted on each inner component
        // directly; calling announceStyle() there would notify deeper ones repeatedly.
        const auto inner = findChildren<SkinnableComponent *>();
        for (SkinnableComponent *c : inner) {
            if (c->m_skin)
                c->m_skin->styleChanged(name);
            c->update();
            emit c->styleChanged(name);
        }
    }
}

QVariant SkinnableComponent::style(const QString &name, const QVariant &def) const
{
    const auto own = m_styles.constFind(name);
    // Presence decides, not validity: an invalid value set on the component ends the lookup and is
    // returned instead of def.
    if (own != m_styles.constEnd())
        return *own;
    const QVariant named = StyleSheet::value(m_styleName, name);
    if (named.isValid())
        return named;
    if (StyleSheet::isInheriting(name)) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            // Plain widgets in between are skipped. The nearest component runs its own full
            // lookup, which carries on outwards if it has no value.
            if (auto *outer = qobject_cast<SkinnableComponent *>(w))
                return outer->style(name, def);
        }
    }
    return def;
}

QSize SkinnableComponent::minimumSizeHint() const
{
    const QSize base = QWidget::minimumSizeHint();
    if (!m_skin || !m_skin->minimumSize().isValid())
        return base;
    // Each dimension takes the larger value: a base of 40 x 20 and a skin minimum of 30 x 48 give
    // 40 x 48.
    return base.isValid() ? base.expandedTo(m_skin->minimumSize()) : m_skin->minimumSize();
}

void SkinnableComponent::partAdded(const QString &, QWidget *) {}

void SkinnableComponent::partRemoved(const QString &, QWidget *) {}

void SkinnableComponent::paintEvent(QPaintEvent *)
{
    if (!m_skin)
        return;
    QPainter painter(this);
    // Drawing has to go to the painter passed in, which need not be the widget's own when a tint
    // applies.
    m_skin->paintTinted(painter, rect(), [this](QPainter &p) { m_skin->paint(p, rect()); });
}

void SkinnableComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_skin)
        m_skin->layout(rect());
}
