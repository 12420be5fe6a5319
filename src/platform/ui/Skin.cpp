#include "platform/ui/Skin.h"

#include "platform/ui/SkinnableComponent.h"

#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>
#include <QWidget>

namespace {
int g_defaultFadeDuration = 250;

QString transitionKey(const QString &from, const QString &to)
{
    return from + QLatin1Char('>') + to;
}
} // namespace

Skin::Skin(QObject *parent) : QObject(parent) {}

Skin::~Skin()
{
    detach();
}

QWidget *Skin::part(const QString &name) const
{
    return m_parts.value(name);
}

bool Skin::isTransitionRunning() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void Skin::paint(QPainter &, const QRect &) {}

void Skin::layout(const QRect &rect)
{
    for (const QString &name : m_partOrder) {
        if (QWidget *w = m_parts.value(name))
            w->setGeometry(rect);
    }
}

int Skin::defaultFadeDuration()
{
    return g_defaultFadeDuration;
}

void Skin::setDefaultFadeDuration(int ms)
{
    g_defaultFadeDuration = qMax(0, ms);
}

void Skin::stateChanged(const QString &, const QString &) {}

void Skin::styleChanged(const QString &) {}

void Skin::addPart(const QString &name, QWidget *widget)
{
    if (!widget)
        return;
    if (m_host && widget->parentWidget() != m_host)
        widget->setParent(m_host);
    if (!m_parts.contains(name))
        m_partOrder.append(name);
    m_parts.insert(name, widget);
    if (m_host) {
        widget->show();
        m_host->partAdded(name, widget);
    }
}

void Skin::addState(const QString &name, qreal opacity)
{
    if (!m_stateOpacity.contains(name))
        m_stateOrder.append(name);
    m_stateOpacity.insert(name, opacity);
}

void Skin::addTransition(const QString &from, const QString &to, int durationMs)
{
    m_transitions.insert(transitionKey(from, to), durationMs);
}

QVariant Skin::style(const QString &name, const QVariant &def) const
{
    return m_host ? m_host->style(name, def) : def;
}

void Skin::attachTo(SkinnableComponent *host)
{
    m_host = host;
    attached();
    for (const QString &name : m_partOrder) {
        if (QWidget *w = m_parts.value(name)) {
            if (w->parentWidget() != host) {
                w->setParent(host);
                w->show();
                host->partAdded(name, w);
            }
        }
    }
    layout(host->rect());
    const QString state = host->skinState();
    if (!state.isEmpty())
        changeState(state, false);
}

void Skin::detach()
{
    if (m_animation)
        m_animation->stop();
    if (!m_host) {
        qDeleteAll(m_parts);
        m_parts.clear();
        return;
    }
    SkinnableComponent *host = m_host;
    // Tell the host of every part before any is deleted: parts may lie inside one another, and the
    // host takes its content back from them.
    for (auto it = m_partOrder.crbegin(); it != m_partOrder.crend(); ++it) {
        if (QWidget *w = m_parts.value(*it))
            host->partRemoved(*it, w);
    }
    for (auto it = m_partOrder.crbegin(); it != m_partOrder.crend(); ++it)
        delete m_parts.value(*it).data();
    m_parts.clear();
    m_partOrder.clear();
    if (m_effect && host->graphicsEffect() == m_effect)
        host->setGraphicsEffect(nullptr);
    m_host = nullptr;
}

int Skin::transitionDuration(const QString &from, const QString &to, bool *found) const
{
    const QString keys[] = {transitionKey(from, to), transitionKey(from, QStringLiteral("*")),
                            transitionKey(QStringLiteral("*"), to),
                            transitionKey(QStringLiteral("*"), QStringLiteral("*"))};
    for (const QString &k : keys) {
        auto it = m_transitions.constFind(k);
        if (it != m_transitions.constEnd()) {
            *found = true;
            return *it < 0 ? g_defaultFadeDuration : *it;
        }
    }
    *found = false;
    return 0;
}

void Skin::applyOpacity(qreal opacity)
{
    if (!m_host)
        return;
    if (qFuzzyCompare(opacity, 1.0)) {
        if (m_effect && m_host->graphicsEffect() == m_effect)
            m_host->setGraphicsEffect(nullptr); // deletes it
        return;
    }
    if (!m_effect || m_host->graphicsEffect() != m_effect) {
        m_effect = new QGraphicsOpacityEffect(m_host);
        m_host->setGraphicsEffect(m_effect);
    }
    m_effect->setOpacity(opacity);
}

void Skin::changeState(const QString &to, bool animate)
{
    const QString from = m_current;
    m_current = to;
    if (m_animation) {
        m_animation->stop();
        m_animation->deleteLater();
        m_animation = nullptr;
    }
    stateChanged(from, to);
    const qreal target = stateOpacity(to);
    bool found = false;
    const int duration = from.isEmpty() ? 0 : transitionDuration(from, to, &found);
    const qreal start =
        m_effect && m_host && m_host->graphicsEffect() == m_effect ? m_effect->opacity() : 1.0;
    if (!animate || !found || duration <= 0 || qFuzzyCompare(start, target)) {
        applyOpacity(target);
        emit stateChangeComplete(to);
        return;
    }
    auto *anim = new QVariantAnimation(this);
    anim->setStartValue(start);
    anim->setEndValue(target);
    anim->setDuration(duration);
    anim->setEasingCurve(QEasingCurve::OutQuad);
    connect(anim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyOpacity(v.toReal()); });
    connect(anim, &QVariantAnimation::finished, this, [this, anim, to, target]() {
        if (m_animation != anim)
            return;
        applyOpacity(target);
        m_animation = nullptr;
        anim->deleteLater();
        emit stateChangeComplete(to);
    });
    m_animation = anim;
    applyOpacity(start);
    anim->start();
}
