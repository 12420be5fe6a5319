#pragma once

#include "platform/ui/View.h"

#include <QPixmap>
#include <QPointer>

class BusyIndicator;
class HostSignIn;
class MobilePopUp;
class QLabel;
class SkinnableButton;
class StringValidator;
class TextInput;
class UiEvent;
class ViewStates;

// The first screen: a participant joins with a launch link and a display name, a host signs in
// with his account. It stays at the bottom of the view stack for the whole run. The two fields
// change meaning with the mode; the Back key handler sits at the stage, so it keeps hearing the
// key while in-meeting screens cover this one.
class LoginView : public View
{
    Q_OBJECT
    Q_PROPERTY(bool isLaunchedByLink READ isLaunchedByLink NOTIFY isLaunchedByLinkChanged)
public:
    static inline const QString STATE_PHONE = QStringLiteral("phone");
    static inline const QString STATE_TABLET = QStringLiteral("tablet");
    static inline const QString STATE_ADMIN = QStringLiteral("admin");

    static inline const QString SAVED_USER_NAME_KEY = QStringLiteral("bc_userName");
    static inline const QString SAVED_PASSWORD_KEY = QStringLiteral("bc_password");

    explicit LoginView(QWidget *parent = nullptr);
    ~LoginView() override;

    // Controls, public so that the application object and tests can reach them.
    SkinnableButton *participantButton = nullptr;
    SkinnableButton *hostButton = nullptr;
    QWidget *usernameContainer = nullptr;
    QLabel *userIcon = nullptr;
    TextInput *inviteLinkOrUser = nullptr;
    QWidget *passContainer = nullptr;
    QLabel *passwordIcon = nullptr;
    TextInput *userNameOrPassword = nullptr;
    SkinnableButton *saveCredential = nullptr;
    SkinnableButton *viewPassword = nullptr;
    SkinnableButton *joinButton = nullptr;
    BusyIndicator *bi = nullptr;
    QLabel *logo = nullptr;
    QLabel *logo_small = nullptr;
    StringValidator *inviteLinkValidator = nullptr;
    StringValidator *userNameValidator = nullptr;

    QString currentState() const;
    void setCurrentState(const QString &state);

    bool isLaunchedByLink() const { return _isLaunchedByLink; }
    bool hostSelected() const { return _hostSelected; }
    // Whether the Back key handler is registered.
    bool hasKeyHandler() const { return m_keyListener >= 0; }

    // The screen's steps: start-up, activation, the Back key, the role buttons, the two check
    // boxes and the join.
    void init();
    void activateView();
    void deactivateView();
    void onKeyDown(UiEvent &event);
    void selectHostRole();
    void selectParticipantRole();
    void selectHost(bool host);
    void postRoleSelection(bool host);
    void viewPasswordHandler();
    void saveCredentialHandler();
    void joinHandler();
    void handleRegularUserLogin();
    // Unregisters the Back key handler, on phones only.
    void cleanUpListeners();

    // The busy indicator shown and the screen disabled, or the reverse.
    void setBusy(bool busy);

    // The host's join: the typed texts go to the host sign-in (a log-in-as in the admin state,
    // after its field is checked).
    void autenticateUser(bool needPassword = true);
    void handleAdminLogin();
    // Closes and forgets the meeting list once the host's connection has succeeded.
    void cleanupMeetingList();
    // The host's road from the sign-in to the meeting start.
    HostSignIn *hostSignIn() const { return m_hostSignIn; }
    // Keeps the typed user name in the local store and the password in the protected store.
    void saveCredentials();
    // A message pop-up centred on this screen; the screen is enabled again and the busy
    // indicator hidden. With exitOnClose the app ends when it closes.
    MobilePopUp *alertBox(const QString &message, bool exitOnClose = false);

signals:
    void isLaunchedByLinkChanged(bool launchedByLink);
    // The view state changed (phone, tablet, admin).
    void currentStateChanged(const QString &state);
    // A saved password has been read back into the second field (or there was none).
    void credentialsRestored();

protected:
    void activate() override;
    void deactivate() override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    void applyState();
    void layoutForm();
    void updateLaunchedByLink();
    void restoreCredentials();
    void clearSavedCredentials();
    void showStoreFailure(const QString &error);
    void updateFirstRowVisibility();
    // A width, an icon or a font size times the scale factor.
    int scaled(double px) const;
    // A height or vertical gap: it grows by a quarter of the scale factor's step, so that the logo
    // at its phone size and the whole form still fit a 480-dpi phone with their texts at full scale.
    int scaledHeight(double px) const;

    bool _isLaunchedByLink = true;
    bool _hostSelected = false;
    ViewStates *m_states = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_roleRow = nullptr;
    QWidget *m_boxRow = nullptr;
    int m_keyListener = -1;
    QPointer<MobilePopUp> m_exitQuestion;
    HostSignIn *m_hostSignIn = nullptr;
    // Bumped whenever the mode changes, so a late read of the saved password is dropped.
    int m_restoreGeneration = 0;
    // The saved password is being read; a join then waits for it.
    bool m_restoring = false;
    bool m_joinAfterRestore = false;
    // The screen-sized background, drawn once per size and let go while the view is hidden.
    QPixmap m_background;
    QSize m_backgroundSize;
    qreal m_backgroundRatio = 0;
};
