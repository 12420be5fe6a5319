/*
 * Builds a list of menu rows for the user's role and turns a change of the current row into an
 * event or an app exit. A tap and selectRow both move the view's current index, whose change
 * signal leads to selectionChangeHandler; MenuRows::effect then decides what the row does. Since
 * only a change is signalled, choosing the same row twice in succession needs a clear() in
 * between.
 */
#include "broadcaster/component/MenuPopUp.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/renderer/ListItemRenderer.h"
#include "broadcaster/event/AudienceSettingEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/ChatEvent.h"
#include "broadcaster/event/HelpEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/model/MenuListModel.h"
#include "broadcaster/model/MenuObj.h"
#include "broadcaster/model/MenuRows.h"
#include "broadcaster/skin/CustomListSkin.h"
#include "broadcaster/skin/MenuPopUpContainerSkin.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableList.h"

#include <QApplication>
#include <QListView>

MenuPopUp::~MenuPopUp()
{
    // Focus leaves while this is still a menu: focus handlers of the screen ask the menu about itself,
    // and QWidget's destructor would move the focus when the object is a menu no more.
    QWidget *focus = QApplication::focusWidget();
    // Focus held by a widget outside the menu is left where it is.
    if (focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
}

// The initializers depend on the order of the member declarations: m_role reads m_config, and
// m_menuList comes from m_listControl. With neither an argument nor a cached configuration, the
// menu falls back to the audience role, an empty title and scrolling chat enabled.
MenuPopUp::MenuPopUp(QWidget *parent, BroadcasterConfig *config, double scaleFactor, int rowHeight)
    : PopUpContainer(parent), m_config(config ? config : ApplicationCache::configuration()),
      m_role(m_config ? m_config->userType() : AppConstants::ROLE_TYPE_AUDIENCE),
      m_model(new MenuListModel(this)), m_listControl(new SkinnableList), m_menuList(m_listControl->view())
{
    setObjectName(QStringLiteral("menuPopUp"));
    setSkin(new MenuPopUpContainerSkin);
    resize(parent ? parent->width() : 480, 270);
    m_rows = MenuRows::build(m_role, m_config ? m_config->broadcastTitle : QString(),
                             m_config ? m_config->scrollingChatMsgEnabled() : true, this);
    // The model receives the same MenuObj pointers that m_rows keeps, so an icon type set through
    // m_rows later applies to the object behind the displayed row.
    m_model->setRows(m_rows);
    m_menuList->setObjectName(QStringLiteral("menuList"));
    m_menuList->setModel(m_model);
    m_menuList->setItemDelegate(new ListItemRenderer(m_menuList, scaleFactor, rowHeight));
    m_menuList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_menuList->setFrameShape(QFrame::NoFrame);
    m_menuList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_menuList->setFocusPolicy(Qt::NoFocus);
    m_listControl->setSkin(new CustomListSkin);
    m_listControl->setStyle(QStringLiteral("contentBackgroundColor"), QColor(22, 30, 40));
    // Opaque: the tiles' name tags and drop prompts must not show through the rows.
    m_listControl->setStyle(QStringLiteral("contentBackgroundAlpha"), 1.0);
    setContent(m_listControl);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would not be to this one.
    connect(m_menuList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                // clear() also triggers this signal, with an invalid index, and that must not
                // count as a choice.
                if (now.isValid())
                    selectionChangeHandler(now.row());
            });
    // Delivered events first: the close notification never runs inside close().
    connect(this, &PopUpContainer::closed, this, &QObject::deleteLater);
}

void MenuPopUp::clear()
{
    if (!m_menuList)
        return;
    // Dropping the current index is what lets the same row be chosen again; clearing the selection
    // alone would leave it current and a new tap on it silent.
    m_menuList->selectionModel()->clearCurrentIndex();
    m_menuList->clearSelection();
}

void MenuPopUp::selectRow(int index)
{
    m_menuList->setCurrentIndex(m_model->index(index));
}

void MenuPopUp::selectionChangeHandler(int index)
{
    // Index 2 is the chat row. value() returns null when there are fewer than three rows, and
    // effect is then given the OFF icon type.
    MenuObj *chat = m_rows.value(2);
    switch (MenuRows::effect(index, m_role, chat ? chat->iconType() : MenuIconType::ICON_TYPE_OFF)) {
    case MenuRows::Nothing:
        return;
    case MenuRows::ShowHelp: {
        HelpEvent e(HelpEvent::HELP_SHOW);
        EventDispatcher::dispatchEvent(this, e);
        return;
    }
    case MenuRows::ChatOn:
    case MenuRows::ChatOff: {
        // The new state comes from the icon, not from which of the two cases matched: an OFF icon
        // makes on true, the icon becomes ON and the event carries true. The icon is set before
        // the dispatch, so listeners that look at the row see the new state. effect may return
        // these cases only when row 2 exists.
        const bool on = chat->iconType() != MenuIconType::ICON_TYPE_ON;
        chat->setIconType(on ? MenuIconType::ICON_TYPE_ON : MenuIconType::ICON_TYPE_OFF);
        ChatEvent e(ChatEvent::CHAT, on);
        EventDispatcher::dispatchEvent(this, e);
        return;
    }
    case MenuRows::SwitchCamera: {
        CameraChangeEvent e(CameraChangeEvent::CAMERA_CHANGED);
        EventDispatcher::dispatchEvent(this, e);
        return;
    }
    case MenuRows::CloseThenAudienceSetting: {
        // Listeners find the menu already told to close. Dispatching on it afterwards works
        // because the closed signal only schedules the deletion through deleteLater.
        close();
        AudienceSettingEvent e;
        EventDispatcher::dispatchEvent(this, e);
        return;
    }
    case MenuRows::CloseThenHostQuit: {
        close();
        PhoneHostQuitEvent e;
        EventDispatcher::dispatchEvent(this, e);
        return;
    }
    case MenuRows::ExitApp:
        // The one effect that acts directly, with neither an event nor a close() of the menu.
        AppUtil::exitApp();
        return;
    }
}
