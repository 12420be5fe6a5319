/*
 * Ties a toggle button to a SelectModel and a list that is built anew for each opening. A click
 * creates, fills, sizes and opens the list; a choice in it is handed to the model, whose signals
 * are sent on as this widget's own. The list, the key listener and the open flag are set up
 * together in the click handler and taken down together in closePopUp().
 */
#include "broadcaster/component/SelectComponent.h"

#include "broadcaster/component/SelectList.h"
#include "broadcaster/model/ValueObjectList.h"
#include "broadcaster/skin/ComboBoxToggleButtonSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/SkinnableButton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>

SelectComponent::SelectComponent(QWidget *parent) : QWidget(parent)
{
    m_toggle = new SkinnableButton(SkinnableButton::Kind::ToggleButton, this);
    m_toggle->setObjectName(QStringLiteral("toggleButton"));
    // The select decides the selection: on while its list is open.
    m_toggle->setAutoToggle(false);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_toggle->setSkin(new ComboBoxToggleButtonSkin);
    const DeviceMetrics metrics = DeviceMetrics::current();
    const QFont font = AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, int(metrics.fontSize(18)));
    m_toggle->setFont(font);
    // The caption is the skin's own label, which keeps a font of its own.
    if (auto *skin = qobject_cast<ButtonSkinBase *>(m_toggle->skin()); skin && skin->labelDisplay())
        skin->labelDisplay()->setFont(font);
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_toggle);
    connect(m_toggle, &SkinnableButton::clicked, this, [this] { toggleButton_clickHandler(); });
    // The caption is renewed before the signal is sent on, so listeners find the button up to
    // date.
    connect(&m_model, &SelectModel::propertyChange, this, [this](const QString &p) {
        updateCaption();
        emit propertyChange(p);
    });
    connect(&m_model, &SelectModel::change, this, &SelectComponent::change);
    updateCaption();
}

// The key listener calls into this object and must not outlive it. A list that is still open is
// deleted here, because its own deletion is arranged only in closePopUp().
SelectComponent::~SelectComponent()
{
    if (m_keyListener >= 0)
        EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                             m_keyListener);
    delete m_popUp;
}

void SelectComponent::updateCaption()
{
    const ValueObject *item = m_model.selectedItem();
    m_toggle->setLabel(item ? item->label() : QString());
}

// On a tablet, a window of 1000 by 800 gives a list of 200 by 320.
QSizeF SelectComponent::popUpFractions()
{
    const DeviceMetrics metrics = DeviceMetrics::current();
    if (metrics.isTablet())
        return {0.2, 0.4};
    return metrics.scaleFactor() > 1 ? QSizeF(0.6, 0.4) : QSizeF(0.6, 0.6);
}

void SelectComponent::sizePopUp()
{
    if (!m_popUp)
        return;
    const QSizeF f = popUpFractions();
    AppUtil::center(m_popUp, window(), f.width(), f.height());
}

void SelectComponent::toggleButton_clickHandler()
{
    // A click while the list is open makes no second list; it only keeps the button shown as
    // selected.
    if (m_open) {
        m_toggle->setSelected(true);
        return;
    }
    m_popUp = new SelectList;
    sizePopUp();
    m_popUp->setDataProvider(m_model.dataProvider());
    connect(m_popUp, &SelectList::change, this, [this] { popUpListChangeHandler(); });
    m_keyListener = EventDispatcher::addEventListener(
        EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
        [this](UiEvent &e) {
            auto &key = static_cast<KeyboardUiEvent &>(e);
            if (key.keyCode() != Qt::Key_Back)
                return;
            // Back is used up here: it closes the list and goes neither to later listeners nor to
            // its default action.
            key.stopImmediatePropagation();
            key.preventDefault();
            closePopUp();
        },
        1000, this);
    m_open = true;
    m_toggle->setSelected(true);
    m_popUp->open(window(), true);
}

void SelectComponent::popUpListChangeHandler()
{
    if (!m_popUp || !m_model.dataProvider())
        return;
    // The list was filled from this provider in order, so its row is the item's index.
    ValueObject *item = m_model.dataProvider()->at(m_popUp->selectedIndex());
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    // The model is told before the close, so signals it sends from pick() arrive while isOpen() is
    // still true.
    m_model.pick(item);
    closePopUp();
}

// Can be called with nothing open: it then just resets the button and the flags.
void SelectComponent::closePopUp()
{
    m_toggle->setSelected(false);
    if (m_keyListener >= 0) {
        EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                             m_keyListener);
        m_keyListener = -1;
    }
    m_open = false;
    if (!m_popUp)
        return;
    // The member is cleared before the close starts, so a resize or a new click no longer touches
    // the outgoing list.
    SelectList *popUp = m_popUp;
    m_popUp = nullptr;
    // Cut off first, so nothing the list does while it closes is taken for a choice.
    popUp->disconnect(this);
    popUp->setDataProvider(nullptr);
    // The list has to live until its close is finished, so it deletes itself on closed().
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->close();
}

void SelectComponent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list's size is a share of the window, so an open list is measured again here; without
    // one this does nothing.
    sizePopUp();
}
