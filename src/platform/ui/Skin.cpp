/*
 * Supplies a host component with parts, styles, elements shown in certain states, and an opacity
 * for each state. Parts, states and transitions are declared by addPart(), addState() and
 * addTransition(); attachTo() binds them to the host and enters its current state without a fade,
 * and detach() takes them away again. Each switch runs through changeState(), which shows the
 * elements, calls the stateChanged() hook and then sets or fades the alpha, applied as a graphics
 * effect on the host. stateChangeComplete follows at once, or after the fade if that state is
 * still current.
 */
#include "platform/ui/Skin.h"

#include "platform/ui/SkinnableComponent.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/UiAnimation.h"

#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QPainter>
#include <QWidget>

namespace {
int g_defaultFadeDuration = 250;
const QByteArray kAlpha = QByteArrayLiteral("alpha");

// Gives keys such as "up>over"; transitionDuration() also looks for "*" on either side, meaning
// any state.
QString transitionKey(const QString &from, const QString &to)
{
    return from + QLatin1Char('>') + to;
}
} // namespace

Skin::Skin(QObject *parent) : QObject(parent) {}

// Detaches first, so that a host living longer than the skin does not keep its parts, effect or
// minimum size.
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
    return UiAnimation::running(const_cast<Skin *>(this), kAlpha) != nullptr;
}

void Skin::setAlpha(qreal alpha)
{
    // Remembered so that a switch made in the middle of a fade goes on from the opacity reached.
    m_alpha = alpha;
    applyOpacity(alpha);
}

QWidget *Skin::stateElement(const QString &name) const
{
    for (const StateElement &e : m_stateElements)
        if (e.name == name)
            return e.widget;
    return nullptr;
}

// Looks in the skin's own styles, then in its named style, then asks the host. An own style wins
// merely by being set, even to an invalid value.
QVariant Skin::style(const QString &name, const QVariant &def) const
{
    const auto own = m_ownStyles.constFind(name);
    if (own != m_ownStyles.constEnd())
        return *own;
    const QVariant named = StyleSheet::value(m_styleName, name);
    if (named.isValid())
        return named;
    return m_host ? m_host->style(name, def) : def;
}

// How far chromeColor lies from the default chrome value, channel by channel. A red 20 above the
// default gives a red offset of 20. With the tint off or no valid chromeColor the offset is null
// and colours stay as they are.
Skin::TintOffset Skin::tintOffset() const
{
    if (!m_tint)
        return {};
    const QColor chrome = StyleSheet::toColor(style(QStringLiteral("chromeColor")));
    if (!chrome.isValid())
        return {};
    return {chrome.red() - DEFAULT_CHROME_COLOR_VALUE, chrome.green() - DEFAULT_CHROME_COLOR_VALUE,
            chrome.blue() - DEFAULT_CHROME_COLOR_VALUE};
}

QColor Skin::tinted(const QColor &color) const
{
    const TintOffset o = tintOffset();
    if (o.isNull())
        return color;
    // Each channel stops at its limit: red 250 with an offset of 20 becomes 255.
    return QColor(qBound(0, color.red() + o.red, 255), qBound(0, color.green() + o.green, 255),
                  qBound(0, color.blue() + o.blue, 255), color.alpha());
}

// Draws into a layer, shifts its pixels and paints the result. Without an offset, or for an empty
// rectangle, it draws straight to the painter.
void Skin::paintTinted(QPainter &painter, const QRect &rect,
                       const std::function<void(QPainter &)> &draw) const
{
    const TintOffset o = tintOffset();
    if (o.isNull() || rect.isEmpty()) {
        draw(painter);
        return;
    }
    // The offset applies to the colour of every drawn pixel, as drawn (not premultiplied), alpha kept.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Sized in device pixels to stay sharp: a rectangle of 100 by 40 at a ratio of 2 gives a layer
    // of 200 by 80.
    QImage layer((QSizeF(rect.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        // The callback draws in the coordinates of the target painter, so the rectangle's corner
        // is moved to the layer's origin.
        p.translate(-rect.topLeft());
        draw(p);
    }
    // Premultiplied channels are already scaled by alpha, and an offset added to them would weigh
    // too much on translucent pixels.
    layer.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < layer.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb px = line[x];
            if (qAlpha(px) == 0)
                continue;
            line[x] = qRgba(qBound(0, qRed(px) + o.red, 255), qBound(0, qGreen(px) + o.green, 255),
                            qBound(0, qBlue(px) + o.blue, 255), qAlpha(px));
        }
    }
    painter.drawImage(QRectF(rect), layer);
}

void Skin::paint(QPainter &, const QRect &) {}

// By default each part fills the whole rectangle; a subclass that arranges its parts overrides
// this.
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

const QStringList &Skin::pushButtonStates()
{
    static const QStringList states = {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                                       QStringLiteral("disabled")};
    return states;
}

const QStringList &Skin::toggleButtonStates()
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

void Skin::stateChanged(const QString &, const QString &) {}

void Skin::styleChanged(const QString &) {}

void Skin::addPart(const QString &name, QWidget *widget)
{
    if (!widget)
        return;
    // A part may lie deeper inside the host, for instance within another part, and then keeps its
    // parent.
    if (m_host && widget->parentWidget() != m_host && !m_host->isAncestorOf(widget))
        widget->setParent(m_host);
    // Adding a name again replaces the widget but keeps its place in the order.
    if (!m_parts.contains(name))
        m_partOrder.append(name);
    m_parts.insert(name, widget);
    // Before the skin is attached a part is only recorded; attachTo() gives it its parent and
    // announces it.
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

void Skin::addStates(const QStringList &names, qreal disabledAlpha)
{
    // The prefix also catches names such as "disabledAndSelected".
    for (const QString &s : names)
        addState(s, s.startsWith(QLatin1String("disabled")) ? disabledAlpha : 1.0);
}

// A negative duration stands for the default fade, looked up when the transition runs; 0 switches
// without a fade.
void Skin::addTransition(const QString &from, const QString &to, int durationMs)
{
    m_transitions.insert(transitionKey(from, to), durationMs);
}

// Only records the element; its widget is made the first time one of its states is entered with a
// host.
void Skin::addStateElement(const QString &name, const QStringList &states,
                           std::function<QWidget *(QWidget *)> make)
{
    m_stateElements.append({name, states, std::move(make), {}});
}

void Skin::setTintEnabled(bool on)
{
    m_tint = on;
    if (m_host)
        m_host->update();
}

void Skin::setOwnStyle(const QString &name, const QVariant &value)
{
    m_ownStyles.insert(name, value);
    if (m_host) {
        styleChanged(name);
        m_host->update();
    }
}

void Skin::attachTo(SkinnableComponent *host)
{
    m_host = host;
    if (m_minimumSize.isValid()) {
        // The host's own minimum is kept for detach() to restore, and is only ever raised, never
        // lowered.
        m_hostMinimumBefore = host->minimumSize();
        host->setMinimumSize(m_hostMinimumBefore.expandedTo(m_minimumSize));
    }
    attached();
    // Parts added during attached() are already in the host and were announced by addPart(); this
    // loop picks up those added earlier.
    for (const QString &name : m_partOrder) {
        if (QWidget *w = m_parts.value(name)) {
            if (w->parentWidget() != host && !host->isAncestorOf(w)) {
                w->setParent(host);
                w->show();
                host->partAdded(name, w);
            }
        }
    }
    // Comes after all parts have their parent, and before the state is entered, so that nothing is
    // shown unplaced.
    layout(host->rect());
    const QString state = host->skinState();
    if (!state.isEmpty())
        changeState(state, false);
}

void Skin::detach()
{
    if (UiAnimation *a = UiAnimation::running(this, kAlpha))
        a->stop();
    for (StateElement &e : m_stateElements)
        delete e.widget.data();
    // Without a host there is nobody to inform, so the parts are simply deleted.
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
    // Last added goes first, so a part inside a container added before it is deleted ahead of the
    // container.
    for (auto it = m_partOrder.crbegin(); it != m_partOrder.crend(); ++it)
        delete m_parts.value(*it).data();
    m_parts.clear();
    m_partOrder.clear();
    // An effect that someone else put on the host is left alone.
    if (m_effect && host->graphicsEffect() == m_effect)
        host->setGraphicsEffect(nullptr);
    if (m_minimumSize.isValid())
        host->setMinimumSize(m_hostMinimumBefore);
    m_host = nullptr;
}

// The first match wins: the exact pair, then from any start of "from>*", then "*>to", then "*>*".
// With "up>*" at 0 and "*>down" at 200, going from up to down takes 0 and does not fade.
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

// The effect is present only below full opacity. At 1 only the skin's own effect is removed, while
// below 1 it takes the place of whatever effect the host has.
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

// Elements outside the state are hidden, not deleted, and come back without being made again. The
// result is true only if a widget was made, which tells changeState() to lay out anew.
bool Skin::showStateElements(const QString &state)
{
    bool made = false;
    for (StateElement &e : m_stateElements) {
        const bool shown = e.states.contains(state);
        if (shown && !e.widget && m_host && e.make) {
            e.widget = e.make(m_host);
            if (e.widget) {
                if (e.widget->parentWidget() != m_host && !m_host->isAncestorOf(e.widget))
                    e.widget->setParent(m_host);
                // Keeps mouse events going to what lies beneath.
                e.widget->setAttribute(Qt::WA_TransparentForMouseEvents);
                made = true;
            }
        }
        if (e.widget)
            e.widget->setVisible(shown);
    }
    return made;
}

void Skin::changeState(const QString &to, bool animate)
{
    const QString from = m_current;
    m_current = to;
    // The old fade must stop before a new target is set, or both would drive the same alpha.
    if (UiAnimation *a = UiAnimation::running(this, kAlpha))
        a->stop();
    if (showStateElements(to) && m_host)
        layout(m_host->rect());
    stateChanged(from, to);
    if (m_host)
        m_host->update();
    const qreal target = stateOpacity(to);
    bool found = false;
    const int duration = from.isEmpty() ? 0 : transitionDuration(from, to, &found);
    // No fade for the first state, for a pair without a transition, or when the opacity is already
    // right. Going from up to over, both at 1, thus completes at once even with a duration of 250.
    if (!animate || !found || duration <= 0 || qFuzzyCompare(m_alpha, target)) {
        setAlpha(target);
        emit stateChangeComplete(to);
        return;
    }
    applyOpacity(m_alpha);
    UiAnimation::animate(this, kAlpha, target, duration, 0, QEasingCurve::OutQuad, [this, to]() {
        // Another state may have been entered in the meantime, and then this one is not reported
        // as complete.
        if (m_current == to)
            emit stateChangeComplete(to);
    });
}
