/*
 * Turns pointer, keyboard, enabling and selection changes into one skin state, and taps into
 * signals. The event handlers update the pressed and hovered flags and call refreshState(), which
 * derives the state name and hands it on only when something differs. Mouse release, the keyboard
 * and click() meet in activate(), which may flip the selection before it emits. Label and icon are
 * held here and copied into the skin's parts when a part appears or the content changes, so they
 * outlast a skin.
 */
#include "platform/ui/SkinnableButton.h"

#include "platform/ui/Skin.h"
#include "platform/ui/StyleSheet.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

SkinnableButton::SkinnableButton(Kind kind, QWidget *parent) : SkinnableComponent(parent), m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // A new style name can bring another "color", so it refreshes the caption as well.
    connect(this, &SkinnableComponent::styleChanged, this, [this](const QString &name) {
        if (name == QLatin1String("color") || name == QLatin1String("styleName"))
            refreshLabel();
    });
    connect(this, &SkinnableComponent::skinChanged, this, &SkinnableButton::refreshState);
    refreshState();
}

void SkinnableButton::setLabel(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    refreshLabel();
    updateGeometry();
    emit labelChanged(label);
}

void SkinnableButton::setIcon(const QPixmap &icon)
{
    m_icon = icon;
    refreshIcon();
    updateGeometry();
}

void SkinnableButton::setSelected(bool selected)
{
    if (m_kind == Kind::PushButton || selected == m_selected)
        return;
    m_selected = selected;
    refreshState();
    emit selectedChanged(selected);
}

// Disabled wins over the pointer, and "down" needs the press and the pointer inside together, so
// dragging off a pressed button shows "up". A selected button under a press gives
// "downAndSelected"; disabled, it gives "disabledAndSelected".
QString SkinnableButton::currentSkinState() const
{
    QString state;
    if (!isEnabled())
        state = QStringLiteral("disabled");
    else if (m_pressed && m_hovered)
        state = QStringLiteral("down");
    else if (m_hovered)
        state = QStringLiteral("over");
    else
        state = QStringLiteral("up");
    if (m_selected)
        state += QStringLiteral("AndSelected");
    return state;
}

QSize SkinnableButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // With a font height of 16 and a label 40 wide, this gives 72 x 32; a 32 x 32 icon makes it
    // 112 x 40. The skin's minimum can then only enlarge the result.
    int w = fm.horizontalAdvance(m_label) + 2 * fm.height();
    int h = fm.height() * 2;
    if (!m_icon.isNull()) {
        w += m_icon.deviceIndependentSize().toSize().width() + fm.height() / 2;
        h = qMax(h, m_icon.deviceIndependentSize().toSize().height() + fm.height() / 2);
    }
    const QSize own(w, h);
    return skin() && skin()->minimumSize().isValid() ? own.expandedTo(skin()->minimumSize()) : own;
}

QSize SkinnableButton::minimumSizeHint() const
{
    const QFontMetrics fm(font());
    const QSize own(fm.height(), fm.height());
    return skin() && skin()->minimumSize().isValid() ? own.expandedTo(skin()->minimumSize()) : own;
}

void SkinnableButton::click()
{
    if (!isEnabled())
        return;
    activate();
}

void SkinnableButton::partAdded(const QString &name, QWidget *part)
{
    // Parts lie on top of the button, so they let the mouse through and presses, moves and
    // releases arrive here.
    part->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (name == QLatin1String("labelDisplay"))
        refreshLabel();
    else if (name == QLatin1String("iconDisplay"))
        refreshIcon();
}

void SkinnableButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    // A press may come without an enter event before it, as from touch, and "down" needs both
    // flags.
    m_hovered = true;
    refreshState();
}

void SkinnableButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    // Qt keeps sending moves to the pressed widget even outside its rectangle, so the position
    // decides whether the button still looks pressed.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_hovered) {
        m_hovered = inside;
        refreshState();
    }
}

void SkinnableButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    const bool inside = rect().contains(event->position().toPoint());
    // A release inside counts as a tap, but the hover look stays only if the pointer is really
    // over the widget.
    m_hovered = inside && underMouse();
    // The state leaves "down" before activate() runs, so listeners to the click see the button
    // released.
    refreshState();
    if (inside && isEnabled())
        activate();
}

void SkinnableButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) {
        click();
        return;
    }
    SkinnableComponent::keyPressEvent(event);
}

void SkinnableButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    refreshState();
    SkinnableComponent::enterEvent(event);
}

void SkinnableButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    refreshState();
    SkinnableComponent::leaveEvent(event);
}

void SkinnableButton::changeEvent(QEvent *event)
{
    SkinnableComponent::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Dropping the press here means that a release after the button is enabled again does not
        // count as a tap.
        if (!isEnabled())
            m_pressed = false;
        refreshState();
    } else if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
}

void SkinnableButton::focusInEvent(QFocusEvent *event)
{
    SkinnableComponent::focusInEvent(event);
    update();
}

void SkinnableButton::focusOutEvent(QFocusEvent *event)
{
    SkinnableComponent::focusOutEvent(event);
    update();
}

// Listeners hear selectedChanged, then changed, then clicked, so isSelected() is already new in
// all three. A selection set by code through setSelected() emits selectedChanged alone. With
// auto-toggle off only clicked is sent.
void SkinnableButton::activate()
{
    if (m_kind != Kind::PushButton && m_autoToggle) {
        setSelected(!m_selected);
        emit changed(m_selected);
    }
    emit clicked();
}

void SkinnableButton::refreshState()
{
    const QString state = currentSkinState();
    // The skin's own state is compared too: after a skin change the button's state can be the same
    // while the new skin is not in it yet. Skipping equal states also avoids a needless completion
    // signal from setSkinState().
    if (state != skinState() || (skin() && skin()->currentState() != state))
        setSkinState(state);
}

void SkinnableButton::refreshLabel()
{
    if (!skin())
        return;
    auto *label = qobject_cast<QLabel *>(skin()->part(QStringLiteral("labelDisplay")));
    if (!label)
        return;
    label->setText(m_label);
    // The new text can change the room the caption needs, so the skin places its parts again.
    skin()->layout(rect());
    // The skin's own caption colour wins over the button's.
    const QColor c = StyleSheet::toColor(skin()->style(QStringLiteral("color")));
    // Starting from the button's palette drops a colour set earlier when the style no longer
    // yields a valid one.
    QPalette pal = palette();
    if (c.isValid())
        pal.setColor(QPalette::WindowText, c);
    label->setPalette(pal);
}

void SkinnableButton::refreshIcon()
{
    if (!skin())
        return;
    if (auto *icon = qobject_cast<QLabel *>(skin()->part(QStringLiteral("iconDisplay")))) {
        icon->setPixmap(m_icon);
        icon->setVisible(!m_icon.isNull());
        skin()->layout(rect());
    }
}
