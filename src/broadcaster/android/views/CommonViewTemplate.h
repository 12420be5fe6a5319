#pragma once

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/HelpOverlay.h"
#include "broadcaster/component/MenuPopUp.h"
#include "broadcaster/model/HardwareKeyTable.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTransition.h"

#include <QPointer>

class AssetImage;

class QLabel;
class QPushButton;
class UiEvent;

// The frame of every in-meeting screen: the action bar's on-air indicator, title and menu button;
// the menu and its choices (help overlay, scrolling chat, camera switch, audience settings); the
// help overlay; the Back, Menu and Search keys while the screen is active; the slide transitions.
class CommonViewTemplate : public View
{
    Q_OBJECT
public:
    explicit CommonViewTemplate(HardwareKeyTable::Screen screen = HardwareKeyTable::Other,
                                QWidget *parent = nullptr);
    ~CommonViewTemplate() override;

    static constexpr ViewTransition slideLeft = SlideLeft;
    static constexpr ViewTransition slideRight = SlideRight;

    // The on-air picture of every in-meeting screen from isBCOn; an unchanged value tells no one.
    static void synchIndicator();
    static const AssetImage &indicatorIcon();
    // How many real changes every bound indicator has been told of (tests).
    static int indicatorChangeCount();

    void dismissMenu(UiEvent *event = nullptr);
    void onClick(UiEvent *event = nullptr);

    // The phone video screen's scrolling chat strip; nothing on other screens.
    virtual void setScrollingChatsOn(bool on) { Q_UNUSED(on); }

    QLabel *bcIndicator() const { return m_bcIndicator; }
    QPushButton *menuButton() const { return m_menuButton; }
    MenuPopUp *currentMenu() const { return m_menu; }
    bool isMenuOpen() const;
    HelpOverlay *currentOverlay() const { return m_overlay; }
    bool isOverlayShown() const { return m_overlayShown; }
    HardwareKeyTable::Screen screenKind() const { return m_screen; }

    // The record this screen reads; the application's unless set.
    void setConfiguration(BroadcasterConfig *config) { m_config = config; }
    BroadcasterConfig *configuration() const;

protected:
    static void setIndicatorIcon(const AssetImage &icon);
    void setScreenKind(HardwareKeyTable::Screen screen) { m_screen = screen; }
    void displayOverlay();
    void dimissHelpOverlay();

    void activate() override;
    void deactivate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CommonViewTemplate *activeScreen();
    void helpHandler(UiEvent &e);
    void chatHandler(UiEvent &e);
    void cameraChangeHanler(UiEvent &e);
    void audienceSettingHanler(UiEvent &e);
    void onKeyDown(UiEvent &e);
    void askExit();
    void onFocusChanged(QWidget *old, QWidget *now);

    HardwareKeyTable::Screen m_screen;
    QPointer<BroadcasterConfig> m_config;
    QLabel *m_bcIndicator;
    QLabel *m_title;
    QPushButton *m_menuButton;
    QPointer<MenuPopUp> m_menu;
    QList<int> m_menuListeners;
    QPointer<HelpOverlay> m_overlay;
    QPointer<QWidget> m_overlayHolder;
    bool m_overlayShown = false;
    int m_helpListener = 0;
    int m_keyListener = 0;
    QMetaObject::Connection m_focusConnection;
};
