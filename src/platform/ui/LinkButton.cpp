/*
 * Paints a button from a skin chosen by its current state, with the icon or the text on top. Each
 * paint derives the state's name, fetches or creates the skin cached under it, and has it redraw
 * at the present size, so changes to styles or state need only an update().
 */
#include "platform/ui/LinkButton.h"

#include "platform/ui/LinkButtonSkin.h"

#include <QPainter>

LinkButton::LinkButton(QWidget *parent) : QToolButton(parent)
{
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
}

LinkButton::~LinkButton() = default;

void LinkButton::setSkinFactory(SkinFactory factory)
{
    m_factory = std::move(factory);
    // Dropping the cached skins makes the next paint build new ones. Pointers obtained earlier
    // from stateSkin() must not be kept across this call.
    m_skins.clear();
    update();
}

QString LinkButton::stateSkinName() const
{
    QString state;
    // The first match wins, so a disabled button never shows as down or over. Checked and hovered,
    // "over" becomes "Over", then "selectedOver", and the result is "selectedOverSkin".
    if (!isEnabled())
        state = QStringLiteral("disabled");
    else if (isDown())
        state = QStringLiteral("down");
    else if (underMouse())
        state = QStringLiteral("over");
    else
        state = QStringLiteral("up");
    if (isChecked()) {
        state[0] = state[0].toUpper();
        state.prepend(QStringLiteral("selected"));
    }
    return state + QStringLiteral("Skin");
}

LinkButtonSkin *LinkButton::stateSkin(const QString &name) const
{
    const auto it = m_skins.constFind(name);
    return it == m_skins.constEnd() ? nullptr : it->get();
}

LinkButtonSkin *LinkButton::skinFor(const QString &name)
{
    if (LinkButtonSkin *s = stateSkin(name))
        return s;
    // The cache takes ownership, so the factory must return a new, non-null heap object on each
    // call.
    std::shared_ptr<LinkButtonSkin> made(m_factory ? m_factory() : new LinkButtonSkin);
    made->setName(name);
    made->setHost(this);
    m_skins.insert(name, made);
    return made.get();
}

void LinkButton::setStyle(const QString &name, const QVariant &value)
{
    m_styles.insert(name, value);
    update();
}

void LinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    LinkButtonSkin *skin = skinFor(stateSkinName());
    skin->updateDisplayList(width(), height());
    p.drawPicture(0, 0, skin->graphics());
    if (!icon().isNull()) {
        // An icon larger than the button is cut down to the button's size; a 24 px icon in a 40 px
        // wide button starts at x = 8.
        const QSize is = iconSize().boundedTo(size());
        const QRect box(QPoint((width() - is.width()) / 2, (height() - is.height()) / 2), is);
        icon().paint(&p, box, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    } else if (!text().isEmpty()) {
        p.drawText(rect(), Qt::AlignCenter, text());
    }
}
