/*
 * Draws a title bar with an optional toggle switch, keeping the title, the switch's visibility and
 * its on/off value in step with the child widgets. A change reported by the switch updates the
 * value, emits isOnChanged and dispatches a ToggleSwitchEvent; setIsOn itself only does the first
 * two.
 */
#include "broadcaster/component/TabHeader.h"

#include "broadcaster/event/ToggleSwitchEvent.h"
#include "broadcaster/skin/ToggleSwitchSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

TabHeader::TabHeader(QWidget *parent, double scaleFactor)
    : QWidget(parent), m_titleLabel(new QLabel(this)), m_toggleControl(new ToggleSwitch(this))
{
    auto *row = new QHBoxLayout(this);
    // Sizes are scaled and cut to whole pixels: at 1.5 the margins are 24, 9, 18 and 9.
    row->setContentsMargins(int(16 * scaleFactor), int(6 * scaleFactor), int(12 * scaleFactor),
                            int(6 * scaleFactor));
    m_titleLabel->setObjectName(QStringLiteral("title"));
    // Markup in a title is shown as typed, not interpreted.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setFont(AppFonts::font(QStringLiteral("HelveticaNeueBold"), 20 * scaleFactor));
    m_titleLabel->setStyleSheet(QStringLiteral("color: #ffffff; background: transparent;"));
    row->addWidget(m_titleLabel, 1);
    m_toggleControl->setObjectName(QStringLiteral("toggleControl"));
    new ToggleSwitchSkin(m_toggleControl, scaleFactor);
    // Taken after the skin is attached, so the size hint is read with the skin in place.
    m_toggleControl->setFixedSize(m_toggleControl->sizeHint());
    row->addWidget(m_toggleControl, 0, Qt::AlignVCenter);
    m_toggleControl->setVisible(false);
    setMinimumHeight(int(56 * scaleFactor));
    connect(m_toggleControl, &ToggleSwitch::changed, this, [this](bool on) {
        m_isOn = on;
        emit isOnChanged();
        ToggleSwitchEvent event(ToggleSwitchEvent::TOGGLE_SWITCH, on ? ToggleSwitchEvent::TOGGLE_SWITCH_ON
                                                                     : ToggleSwitchEvent::TOGGLE_SWITCH_OFF);
        EventDispatcher::dispatchEvent(this, event);
    });
}

void TabHeader::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    m_titleLabel->setText(title);
    emit titleChanged();
}

void TabHeader::setEnableSwitch(bool enable)
{
    if (enable == m_enableSwitch)
        return;
    m_enableSwitch = enable;
    m_toggleControl->setVisible(enable);
    emit enableSwitchChanged();
}

void TabHeader::setIsOn(bool on)
{
    // Set before the comparison, so the control is put right even when m_isOn already has this
    // value.
    m_toggleControl->setSelected(on);
    if (on == m_isOn)
        return;
    m_isOn = on;
    emit isOnChanged();
}

void TabHeader::rollBackControl()
{
    // Flips what the control shows now, so on becomes off, and going through setIsOn keeps m_isOn
    // equal to it.
    setIsOn(!m_toggleControl->isSelected());
}

// Decides whether the switch reacts to input; setEnableSwitch decides whether it is visible.
void TabHeader::enableSwitchControl(bool enable)
{
    m_toggleControl->setEnabled(enable);
}

void TabHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x3b, 0x60, 0x7d));
}
