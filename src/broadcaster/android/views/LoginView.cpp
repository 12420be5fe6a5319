/*
 * Shows one form in three guises, participant, host and administrator, and turns its two text
 * fields into a join. joinHandler is the single entry: it marks the screen busy, waits for a saved
 * password still being read, then validates and either dispatches a LoginEvent for a participant
 * or hands the texts to HostSignIn. HostSignIn's signals bring the result back and switch the
 * state, save the credentials or show a message. Role and state together decide which rows show,
 * and layoutForm places them again after a change. The disabled state of the screen doubles as the
 * lock against a second join.
 */
#include "broadcaster/android/views/LoginView.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/android/views/HostSignIn.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/ConfirmEvent.h"
#include "broadcaster/event/LoginEvent.h"
#include "broadcaster/skin/KerloMobileTextInputSkin.h"
#include "broadcaster/skin/LoginButtonHostParticipantSkin.h"
#include "broadcaster/skin/LoginButtonSkin.h"
#include "broadcaster/skin/LoginCheckBoxSkin.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/runtime/CredentialStore.h"
#include "platform/runtime/LocalStore.h"
#include "platform/ui/BusyIndicator.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/KeyboardUiEvent.h"
#include "platform/ui/PopUpEvent.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/StringValidator.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ViewNavigator.h"
#include "platform/ui/ViewStates.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

namespace {
// Caption colours of the role buttons: the chosen role and the other one.
const QString kSelectedColor = QStringLiteral("white");
const QString kUnselectedColor = QStringLiteral("#3b6485");

// May return null; the callers in this file test it before use.
BroadcasterConfig *config()
{
    return ApplicationCache::configuration();
}

bool isTablet()
{
    return DeviceMetrics::current().isTablet();
}

// A field row: the picture on a light tile at the left, the text input filling the rest.
class FieldRow : public QWidget
{
public:
    // The icon and the input are created without a parent; the row adopts both here, so they are
    // deleted with it.
    FieldRow(QWidget *parent, QLabel *icon, TextInput *input) : QWidget(parent), m_icon(icon), m_input(input)
    {
        icon->setParent(this);
        input->setParent(this);
        icon->setAlignment(Qt::AlignCenter);
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int h = height();
        const int tile = tileWidth();
        m_icon->setGeometry(0, 0, tile, h);
        m_input->setGeometry(tile, 0, width() - tile, h);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, tileWidth(), height()), QColor(0xe4, 0xec, 0xf2));
        p.setPen(QColor(0x9a, 0xa7, 0xb2));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the
        // minus one that keeps the border inside the tile.
        p.drawRect(QRect(0, 0, tileWidth() - 1, height() - 1));
    }

private:
    // Shared by the layout and the painting so that the picture and its tile agree. A row 60 high
    // gets a tile 36 wide.
    int tileWidth() const { return height() * 3 / 5; }

    QLabel *m_icon;
    TextInput *m_input;
};
} // namespace

// The controls must exist before a role or state is applied, since both reach straight into them.
// The screen begins in the participant role and the phone state; activateView moves a tablet to
// its own state later.
LoginView::LoginView(QWidget *parent) : View(parent)
{
    m_states = new ViewStates(this, {STATE_PHONE, STATE_TABLET, STATE_ADMIN}, STATE_PHONE);
    connect(m_states, &ViewStates::currentStateChanged, this, [this](const QString &, const QString &now) {
        // The controls are brought up to date before the signal, so listeners meet the new layout.
        applyState();
        emit currentStateChanged(now);
    });
    setActionBarVisible(false);
    m_hostSignIn = new HostSignIn(this);
    connect(m_hostSignIn, &HostSignIn::alert, this,
            [this](const QString &message, bool exitOnClose) { alertBox(message, exitOnClose); });
    connect(m_hostSignIn, &HostSignIn::adminModeEntered, this, [this](bool withPassword) {
        // Saving reads the text fields, so it must come before the name is cleared for the
        // log-in-as. A log-in-as itself passes withPassword false and never overwrites the saved
        // credentials.
        if (withPassword && saveCredential->isSelected())
            saveCredentials();
        setCurrentState(STATE_ADMIN);
        inviteLinkOrUser->setText(QString());
        setBusy(false);
    });
    connect(m_hostSignIn, &HostSignIn::signedIn, this, [this](bool withPassword) {
        // The fields still hold what was typed for this sign-in, and that is what gets saved.
        if (withPassword && saveCredential->isSelected())
            saveCredentials();
        cleanUpListeners();
    });
    buildControls();
    selectHost(false);
    applyState();
    init();
}

// The stage outlives this screen, so a listener still registered there is removed by its id.
LoginView::~LoginView()
{
    if (m_keyListener >= 0)
        EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN,
                                             m_keyListener);
}

QString LoginView::currentState() const
{
    return m_states->currentState();
}

void LoginView::setCurrentState(const QString &state)
{
    m_states->setCurrentState(state);
}

int LoginView::scaled(double px) const
{
    return DeviceMetrics::current().scaledInt(px);
}

// Heights take only a quarter of the scale factor's growth, so that rows do not fill the screen's
// height on dense displays. With factor 2, 60 becomes 75 rather than 120; with factor 1 it stays
// 60.
int LoginView::scaledHeight(double px) const
{
    return qRound(px * (1 + (DeviceMetrics::current().scaleFactor() - 1) / 4));
}

// Creates the controls once, without placing them; texts, icons and visibility that depend on the
// role come from selectHost and applyState.
void LoginView::buildControls()
{
    m_form = new QWidget(this);

    m_roleRow = new QWidget(m_form);
    participantButton = new SkinnableButton(SkinnableButton::Kind::ToggleButton, m_roleRow);
    hostButton = new SkinnableButton(SkinnableButton::Kind::ToggleButton, m_roleRow);
    participantButton->setObjectName(QStringLiteral("participantButton"));
    hostButton->setObjectName(QStringLiteral("hostButton"));
    for (SkinnableButton *b : {participantButton, hostButton}) {
        b->setSkin(new LoginButtonHostParticipantSkin);
        // The screen decides the selection: the chosen role's button ignores taps.
        b->setAutoToggle(false);
    }
    participantButton->setLabel(QStringLiteral("Participant"));
    hostButton->setLabel(QStringLiteral("Host"));
    // Both role buttons act only when their role is not the current one, so a repeated tap does
    // not clear the fields or read the password again.
    connect(participantButton, &SkinnableButton::clicked, this, [this] {
        if (!participantButton->isSelected())
            selectParticipantRole();
    });
    connect(hostButton, &SkinnableButton::clicked, this, [this] {
        if (!hostButton->isSelected())
            selectHostRole();
    });

    userIcon = new QLabel;
    inviteLinkOrUser = new TextInput;
    inviteLinkOrUser->setObjectName(QStringLiteral("inviteLinkOrUser"));
    inviteLinkOrUser->setSkin(new KerloMobileTextInputSkin);
    // This field takes a whole invite link as well as a user name, hence a limit well above the
    // 256 of the second field.
    inviteLinkOrUser->setMaxChars(2048);
    usernameContainer = new FieldRow(m_form, userIcon, inviteLinkOrUser);

    passwordIcon = new QLabel;
    userNameOrPassword = new TextInput;
    userNameOrPassword->setObjectName(QStringLiteral("userNameOrPassword"));
    userNameOrPassword->setSkin(new KerloMobileTextInputSkin);
    userNameOrPassword->setMaxChars(256);
    passContainer = new FieldRow(m_form, passwordIcon, userNameOrPassword);

    m_boxRow = new QWidget(m_form);
    saveCredential = new SkinnableButton(SkinnableButton::Kind::CheckBox, m_boxRow);
    viewPassword = new SkinnableButton(SkinnableButton::Kind::CheckBox, m_boxRow);
    saveCredential->setObjectName(QStringLiteral("saveCredential"));
    viewPassword->setObjectName(QStringLiteral("viewPassword"));
    saveCredential->setLabel(QStringLiteral("Remember me"));
    viewPassword->setLabel(QStringLiteral("Show password"));
    for (SkinnableButton *b : {saveCredential, viewPassword}) {
        b->setSkin(new LoginCheckBoxSkin);
        b->setStyle(QStringLiteral("color"), QStringLiteral("white"));
    }
    connect(viewPassword, &SkinnableButton::selectedChanged, this, &LoginView::viewPasswordHandler);
    connect(saveCredential, &SkinnableButton::selectedChanged, this, &LoginView::saveCredentialHandler);

    joinButton = new SkinnableButton(SkinnableButton::Kind::PushButton, m_form);
    joinButton->setObjectName(QStringLiteral("joinButton"));
    joinButton->setSkin(new LoginButtonSkin);
    joinButton->setStyle(QStringLiteral("color"), QStringLiteral("white"));
    // The button and the Enter key in either field run the same handler, whose lock covers all
    // three.
    connect(joinButton, &SkinnableButton::clicked, this, &LoginView::joinHandler);
    connect(inviteLinkOrUser, &TextInput::enter, this, &LoginView::joinHandler);
    connect(userNameOrPassword, &TextInput::enter, this, &LoginView::joinHandler);

    bi = new BusyIndicator(this);
    bi->hide();

    logo = new QLabel(this);
    logo_small = new QLabel(this);
    logo->setAlignment(Qt::AlignCenter);
    logo_small->setAlignment(Qt::AlignCenter);

    inviteLinkValidator = new StringValidator(this);
    inviteLinkValidator->setSource(inviteLinkOrUser);
    inviteLinkValidator->setRequiredFieldError(QStringLiteral("This field is required."));
    userNameValidator = new StringValidator(this);
    userNameValidator->setSource(userNameOrPassword);
    userNameValidator->setRequiredFieldError(QStringLiteral("This field is required."));

    // The tab order skips the tick boxes and goes from the first field to the second and on to the
    // join button.
    setTabOrder(inviteLinkOrUser, userNameOrPassword);
    setTabOrder(userNameOrPassword, joinButton);
}

void LoginView::init()
{
    updateLaunchedByLink();
    // Registered at the stage rather than on the screen, so it keeps hearing the key while
    // in-meeting screens cover this one.
    if (m_keyListener < 0) {
        // An id below zero means not registered; the test above keeps a repeated init from adding
        // a second listener.
        m_keyListener = EventDispatcher::addEventListener(
            EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN, [this](UiEvent &e) { onKeyDown(e); }, 0,
            this);
    }
}

void LoginView::activate()
{
    activateView();
}

void LoginView::deactivate()
{
    deactivateView();
}

// Reads the launch link again on each activation, as it may have changed while the screen was
// covered. A tablet gets its own state here, but an open administrator form is left as it is.
void LoginView::activateView()
{
    updateLaunchedByLink();
    if (isTablet() && currentState() != STATE_ADMIN)
        setCurrentState(STATE_TABLET);
}

void LoginView::deactivateView() {}

void LoginView::updateLaunchedByLink()
{
    const bool byLink = ApplicationCache::launchLinkUrl() != ApplicationCache::LAUNCH_LINK_DEFAULT;
    // The signal goes out only on a real change, while the first row is refreshed each time.
    if (byLink != _isLaunchedByLink) {
        _isLaunchedByLink = byLink;
        emit isLaunchedByLinkChanged(byLink);
    }
    updateFirstRowVisibility();
}

void LoginView::updateFirstRowVisibility()
{
    // A participant started by a link types only his name; a host always types his user name.
    const bool shown = currentState() == STATE_ADMIN || _hostSelected || !_isLaunchedByLink;
    // Started by a link, a participant sees one field and a host two; without a link both roles
    // see two. The administrator form shows this field as its only one.
    usernameContainer->setVisible(shown);
    layoutForm();
}

// Back ends the application, with one exception: on a tablet with another view in front, it asks
// first. The question opens over this screen, and only its confirmation exits.
void LoginView::onKeyDown(UiEvent &event)
{
    // The listener receives a general UiEvent, so the type is checked before the key code is read.
    auto *key = dynamic_cast<KeyboardUiEvent *>(&event);
    if (!key || key->keyCode() != Qt::Key_Back)
        return;
    // Marks Back as handled, so that no default action follows in addition to the exit or the
    // question.
    event.preventDefault();
    ViewNavigator *nav = navigator();
    // Without a navigator the screen counts as being in front, and Back exits directly.
    const bool detached = nav && nav->activeView() != this;
    if (isTablet() && detached) {
        // One question at a time: Back again while it shows leaves it as it is.
        if (m_exitQuestion && m_exitQuestion->isOpen() && !m_exitQuestion->isClosing())
            return;
        auto *question = new MobilePopUp;
        m_exitQuestion = question;
        question->setMessage(QStringLiteral("Do you want to exit?"));
        AppUtil::center(question, this, 0.2, 0.2);
        EventDispatcher::addEventListener(question, ConfirmEvent::CONFIRM,
                                          [](UiEvent &) { AppUtil::exitApp(); });
        // The question frees itself after closing, whichever answer was given.
        connect(question, &PopUpContainer::closed, question, &QObject::deleteLater);
        question->open(this, true);
        question->setIncludeCancel(true);
        return;
    }
    AppUtil::exitApp();
}

void LoginView::cleanUpListeners()
{
    // A tablet keeps its listener, because onKeyDown also serves it while another view is in
    // front. Elsewhere the key is given up once the user moves on.
    if (isTablet() || m_keyListener < 0)
        return;
    EventDispatcher::removeEventListener(EventDispatcher::stage(), KeyboardUiEvent::KEY_DOWN, m_keyListener);
    // Back to the unregistered mark, so that the destructor does not remove the listener twice and
    // init could add it again.
    m_keyListener = -1;
}

void LoginView::selectHostRole()
{
    selectHost(true);
}

void LoginView::selectParticipantRole()
{
    selectHost(false);
}

// Changes only what the role looks like. The fields swap meaning with it: the first is user name
// or invite link, the second password or display name, and the icons follow.
void LoginView::postRoleSelection(bool host)
{
    _hostSelected = host;
    hostButton->setSelected(host);
    participantButton->setSelected(!host);
    hostButton->setStyle(QStringLiteral("color"), host ? kSelectedColor : kUnselectedColor);
    participantButton->setStyle(QStringLiteral("color"), host ? kUnselectedColor : kSelectedColor);
    const int icon = scaled(26);
    userIcon->setPixmap(
        (host ? AssetConstants::ICON_USER_NAME() : AssetConstants::ICON_LINK()).pixmap(QSize(icon, icon)));
    passwordIcon->setPixmap((host ? AssetConstants::ICON_PASSWORD() : AssetConstants::ICON_USER_NAME())
                                .pixmap(QSize(icon, icon)));
    joinButton->setLabel(host ? QStringLiteral("Sign In") : QStringLiteral("Join"));
}

// Switches the whole form to a role. Whatever the previous role left pending is cancelled first,
// then prompts, masking and rows are set, and for a host the saved credentials are read last, into
// fields that are already masked.
void LoginView::selectHost(bool host)
{
    postRoleSelection(host);
    // Makes a password read that is still running stale. If a read began at 3 and the user goes to
    // participant and back, the count is 5 and the old answer is dropped although the host role
    // shows again.
    ++m_restoreGeneration;
    m_restoring = false;
    // A join waiting for that password can no longer go on, so the screen must be released here or
    // it would stay disabled.
    if (m_joinAfterRestore) {
        m_joinAfterRestore = false;
        setBusy(false);
    }
    // Errors left by the validators belong to the previous role's texts.
    inviteLinkOrUser->setErrorString(QString());
    userNameOrPassword->setErrorString(QString());
    if (host) {
        if (config())
            config()->setUserType(AppConstants::ROLE_TYPE_HOST);
        inviteLinkOrUser->setPrompt(QStringLiteral("Sarvik username"));
        userNameOrPassword->setPrompt(QStringLiteral("Sarvik password"));
        // The tick box keeps its value across role changes, so the masking is derived from it
        // again.
        userNameOrPassword->setDisplayAsPassword(!viewPassword->isSelected());
        m_boxRow->show();
        updateFirstRowVisibility();
        restoreCredentials();
    } else {
        if (config())
            config()->setUserType(AppConstants::ROLE_TYPE_AUDIENCE);
        // The fields are shared between the roles, so a host's name and password must not remain,
        // least of all in a field about to lose its masking.
        inviteLinkOrUser->setText(QString());
        userNameOrPassword->setText(QString());
        inviteLinkOrUser->setPrompt(QStringLiteral("Enter your invite link"));
        userNameOrPassword->setPrompt(QStringLiteral("Enter your name to join"));
        userNameOrPassword->setDisplayAsPassword(false);
        m_boxRow->hide();
        updateFirstRowVisibility();
    }
}

// The user name comes at once from the local store, the password later from the credential store
// through a callback. Without a loaded store or a saved name nothing is read and the fields stay
// as they are.
void LoginView::restoreCredentials()
{
    LocalStore *store = ApplicationCache::persistenceManager();
    if (!store || !store->isLoaded())
        return;
    const QString name = store->value(SAVED_USER_NAME_KEY).toString();
    if (name.isEmpty())
        return;
    inviteLinkOrUser->setText(name);
    // Ticking the box runs saveCredentialHandler, which acts only on unticking, so this does not
    // touch the saved data.
    saveCredential->setSelected(true);
    const int generation = m_restoreGeneration;
    // Set before the read begins, so that an answer arriving during the call still finds it set
    // and clears it.
    m_restoring = true;
    // The answer may come after the screen is gone; the guarded pointer turns null then.
    QPointer<LoginView> self(this);
    CredentialStore::instance()->readPassword(
        SAVED_PASSWORD_KEY, [self, generation](bool ok, const QString &value, const QString &error) {
            // A switch of mode since the read began makes it stale.
            if (!self || generation != self->m_restoreGeneration || !self->_hostSelected)
                return;
            // Cleared before the waiting join is resumed, since joinHandler would otherwise wait
            // again.
            self->m_restoring = false;
            if (ok)
                self->userNameOrPassword->setText(value);
            else
                self->showStoreFailure(error);
            emit self->credentialsRestored();
            // A join made while the password was on its way goes on with it; without it the
            // host types it himself.
            if (self->m_joinAfterRestore) {
                self->m_joinAfterRestore = false;
                // joinHandler returns at once on a disabled screen, so the lock is lifted before
                // it is called again.
                self->setBusy(false);
                if (ok)
                    self->joinHandler();
            }
        });
}

// Has no effect for a participant, whose second field holds a name and is never masked.
void LoginView::viewPasswordHandler()
{
    if (_hostSelected)
        userNameOrPassword->setDisplayAsPassword(!viewPassword->isSelected());
}

// Unticking deletes the saved credentials at once; ticking saves nothing until a sign-in with a
// password has succeeded.
void LoginView::saveCredentialHandler()
{
    if (!saveCredential->isSelected())
        clearSavedCredentials();
}

// The name and the password live in different stores, so both must be cleared. Without the name,
// restoreCredentials no longer asks for the password either.
void LoginView::clearSavedCredentials()
{
    if (LocalStore *store = ApplicationCache::persistenceManager()) {
        store->remove(SAVED_USER_NAME_KEY);
        store->save();
    }
    QPointer<LoginView> self(this);
    CredentialStore::instance()->deletePassword(SAVED_PASSWORD_KEY, [self](bool ok, const QString &error) {
        if (self && !ok)
            self->showStoreFailure(error);
    });
}

// Takes the texts from the fields as they are now, so it must run before they are cleared or
// reused.
void LoginView::saveCredentials()
{
    if (LocalStore *store = ApplicationCache::persistenceManager()) {
        store->setValue(SAVED_USER_NAME_KEY, inviteLinkOrUser->text());
        store->save();
    }
    QPointer<LoginView> self(this);
    CredentialStore::instance()->writePassword(SAVED_PASSWORD_KEY, userNameOrPassword->text(),
                                               [self](bool ok, const QString &error) {
                                                   if (self && !ok)
                                                       self->showStoreFailure(error);
                                               });
}

// Unlike alertBox it leaves the busy state alone, since a join may be running while the store
// reports its failure.
void LoginView::showStoreFailure(const QString &error)
{
    auto *popUp = new MobilePopUp;
    popUp->setMessage(error.isEmpty() ? QStringLiteral("Could not use the credential store!") : error);
    AppUtil::centerMobilePopup(popUp, this);
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, true);
}

// Also releases the screen, so a failed join ends here. The returned pop-up deletes itself after
// closing, so a caller must not hold on to it beyond that.
MobilePopUp *LoginView::alertBox(const QString &message, bool exitOnClose)
{
    auto *popUp = new MobilePopUp;
    popUp->setMessage(message);
    AppUtil::centerMobilePopup(popUp, this);
    if (exitOnClose)
        connect(popUp, &PopUpContainer::closed, popUp, [] { AppUtil::exitApp(); });
    connect(popUp, &PopUpContainer::closed, popUp, &QObject::deleteLater);
    popUp->open(this, true);
    setBusy(false);
    return popUp;
}

// Disabling the screen dims its controls and is also the lock that joinHandler tests. A path that
// starts a join must therefore end in setBusy(false) if the user is to try again here.
void LoginView::setBusy(bool busy)
{
    bi->setVisible(busy);
    if (busy)
        bi->raise();
    setEnabled(!busy);
}

// Takes the lock first and then picks the path. The administrator form does not wait for a saved
// password, as it does not use one.
void LoginView::joinHandler()
{
    // A join already running keeps the screen disabled; nothing starts twice.
    if (!isEnabled())
        return;
    setBusy(true);
    if (_hostSelected && m_restoring && currentState() != STATE_ADMIN) {
        // The saved password is still on its way: the join waits for it.
        m_joinAfterRestore = true;
        return;
    }
    if (currentState() == STATE_ADMIN) {
        handleAdminLogin();
        return;
    }
    handleRegularUserLogin();
}

// Validates, then splits by role. A failed check releases the screen; a host stays locked until
// HostSignIn reports back, and a participant leaves through the LoginEvent.
void LoginView::handleRegularUserLogin()
{
    if (!userNameValidator->validate()) {
        setBusy(false);
        return;
    }
    // isHidden tells whether the row itself was hidden; isVisible would also be false while a
    // parent is not shown. A hidden first field is empty for a participant and would fail a
    // required check, so it is skipped.
    const bool firstFieldShown = !usernameContainer->isHidden();
    if (firstFieldShown && !inviteLinkValidator->validate()) {
        setBusy(false);
        return;
    }
    if (_hostSelected) {
        if (config())
            config()->setUserType(AppConstants::ROLE_TYPE_HOST);
        autenticateUser(true);
        return;
    }
    // Only a link typed here replaces the launch link; with the field hidden, its text would
    // overwrite the link that started the application.
    if (firstFieldShown)
        ApplicationCache::setLaunchLinkUrl(inviteLinkOrUser->text().trimmed());
    if (config())
        config()->userName = userNameOrPassword->text().trimmed();
    // The Back listener is released before the dispatch, because listeners of the login event may
    // bring up the next screen straight away.
    cleanUpListeners();
    LoginEvent login;
    EventDispatcher::dispatchEvent(this, login);
}

void LoginView::autenticateUser(bool needPassword)
{
    m_hostSignIn->autenticateUser(inviteLinkOrUser->text(), userNameOrPassword->text(), needPassword);
}

void LoginView::handleAdminLogin()
{
    // The screen is released when the field is empty or nothing was sent. Otherwise it stays busy
    // until HostSignIn signals the outcome.
    if (!inviteLinkValidator->validate() || !m_hostSignIn->handleAdminLogin(inviteLinkOrUser->text()))
        setBusy(false);
}

void LoginView::cleanupMeetingList()
{
    m_hostSignIn->cleanupMeetingList();
}

// Derives the visible rows from state and role. The administrator form drops the role buttons, the
// password and the tick boxes, and uses the first field for an account name.
void LoginView::applyState()
{
    const QString state = currentState();
    const bool admin = state == STATE_ADMIN;
    m_roleRow->setVisible(!admin);
    passContainer->setVisible(!admin);
    m_boxRow->setVisible(!admin && _hostSelected);
    if (admin) {
        inviteLinkOrUser->setDisplayAsPassword(false);
        userIcon->setPixmap(AssetConstants::ICON_USER_NAME().pixmap(QSize(scaled(26), scaled(26))));
        joinButton->setLabel(QStringLiteral("Log In As"));
    }
    // The administrator state is the same on both kinds of device, so there the device decides
    // which logo shows.
    const bool large = state == STATE_TABLET || (admin && isTablet());
    logo->setVisible(large);
    logo_small->setVisible(!large);
    // Comes last because it also runs layoutForm, which measures only the rows that are not
    // hidden.
    updateFirstRowVisibility();
}

void LoginView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layoutForm();
}

// Computes the geometry from scratch: fonts first, as the tick boxes are measured with theirs,
// then the rows from top to bottom, then the logo above them, and last the busy indicator over the
// join button.
void LoginView::layoutForm()
{
    // A call before buildControls has made the form finds nothing to place.
    if (!m_form)
        return;
    const bool tablet = isTablet();
    // One column width for the participant, host and administrator forms of a device.
    const double share = tablet ? 0.35 : 0.8;
    // A tablet 1000 wide gets a column of 350, a phone 400 wide one of 320.
    const int formWidth = qRound(width() * share);
    const int rowH = scaledHeight(60);
    const int gap = scaledHeight(14);
    const int roleH = scaledHeight(56);
    const int joinH = scaledHeight(64);

    // Texts: the tablet's column has room for larger ones; a phone's grow with the scale factor.
    QFont f = font();
    f.setPixelSize(tablet ? 22 : scaled(18));
    inviteLinkOrUser->setFont(f);
    userNameOrPassword->setFont(f);
    f.setPixelSize(tablet ? 22 : scaled(20));
    participantButton->setFont(f);
    hostButton->setFont(f);
    f.setPixelSize(tablet ? 24 : scaled(22));
    joinButton->setFont(f);
    QFont boxFont = font();
    boxFont.setPixelSize(tablet ? 20 : scaled(19));
    saveCredential->setFont(boxFont);
    viewPassword->setFont(boxFont);

    // The tick boxes side by side when both captions fit, else one above the other.
    const int boxH = scaledHeight(44);
    const QFontMetrics fm(boxFont);
    // Two boxes with their spacing, both captions and a gap. With 44 for a box, 12 and 16 for the
    // spaces and captions of 100 and 120, 348 is needed: it fits a column of 350, but at 320 the
    // boxes are stacked and the row doubles to 88.
    const int need = 2 * (boxH + scaled(12)) + fm.horizontalAdvance(saveCredential->label()) +
                     fm.horizontalAdvance(viewPassword->label()) + scaled(16);
    const bool boxesSideBySide = need <= formWidth;
    const int boxRowH = boxesSideBySide ? boxH : 2 * boxH;

    int y = 0;
    // Places a widget at the running height and moves on. A hidden one takes neither room nor gap,
    // so the rows below it close up.
    auto place = [&](QWidget *w, int h, int extraGap) {
        if (w->isHidden())
            return;
        w->setGeometry(0, y, formWidth, h);
        y += h + extraGap;
    };
    place(m_roleRow, roleH, gap + scaledHeight(8));
    place(usernameContainer, rowH, gap);
    place(passContainer, rowH, gap);
    if (!m_boxRow->isHidden()) {
        m_boxRow->setGeometry(0, y, formWidth, boxRowH);
        if (boxesSideBySide) {
            saveCredential->setGeometry(0, 0, formWidth / 2, boxH);
            // The second half is taken as the remainder, so an odd width loses no pixel: 321
            // splits into 160 and 161.
            viewPassword->setGeometry(formWidth / 2, 0, formWidth - formWidth / 2, boxH);
        } else {
            saveCredential->setGeometry(0, 0, formWidth, boxH);
            viewPassword->setGeometry(0, boxH, formWidth, boxH);
        }
        y += boxRowH + gap;
    }
    y += scaledHeight(6);
    place(joinButton, joinH, 0);
    participantButton->setGeometry(0, 0, formWidth / 2, roleH);
    hostButton->setGeometry(formWidth / 2, 0, formWidth - formWidth / 2, roleH);
    const int formHeight = y;
    // The logo is placed for the tallest form, the host's, in every mode: it stays where it is
    // when the mode changes, and the shorter forms leave their room below.
    const int tallestForm =
        roleH + gap + scaledHeight(8) + 2 * (rowH + gap) + boxRowH + gap + scaledHeight(6) + joinH;

    // The logo takes what room is left above the form, up to its own size.
    QLabel *shown = logo->isHidden() ? logo_small : logo;
    // The large logo's box on a tablet, the small one's otherwise, before scaling.
    QSize logoBox = shown == logo ? QSize(400, 355) : QSize(300, 266);
    logoBox = QSize(scaled(logoBox.width()), scaled(logoBox.height()));
    const int margin = scaledHeight(24);
    // What remains of the height after the tallest form and three margins: above the logo, below
    // it and under the form. At scale factor 1, with the boxes side by side, that form is 354 high
    // and the margin 24, so a height of 600 leaves 174.
    const int room = height() - tallestForm - 3 * margin;
    // The logo shrinks in proportion into that room. A form taller than the screen would make the
    // room negative, so it is held at zero and the picture is then left alone.
    if (room < logoBox.height())
        logoBox = logoBox.scaled(QSize(formWidth, qMax(0, room)), Qt::KeepAspectRatio);
    const int total = logoBox.height() + margin + tallestForm;
    // Centres logo and form together, but never closer to the top edge than one margin.
    const int top = qMax(margin, (height() - total) / 2);
    shown->setGeometry((width() - logoBox.width()) / 2, top, logoBox.width(), logoBox.height());
    if (!logoBox.isEmpty())
        shown->setPixmap(AssetConstants::IMAGE_LOGO_DARK().pixmap(logoBox));
    m_form->setGeometry((width() - formWidth) / 2, top + logoBox.height() + margin, formWidth, formHeight);
    // The busy indicator turns at the join button's right end, clear of its centred caption;
    // the button is dimmed while a join runs.
    const QRect join = joinButton->geometry().translated(m_form->pos());
    // The button's rectangle was moved into the screen's coordinates above, because the indicator
    // is a child of the screen and not of the form. A button 64 high gives an indicator of 38.
    const int biSize = qRound(join.height() * 0.6);
    bi->setGeometry(join.right() - biSize - (join.height() - biSize) / 2 - scaled(6),
                    join.top() + (join.height() - biSize) / 2 - scaledHeight(2), biSize, biSize);
}

void LoginView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const qreal ratio = qGuiApp->devicePixelRatio();
    // The scaled background is kept between paints and made again only when it was dropped, the
    // size changed or the screen's pixel ratio changed.
    if (m_background.isNull() || m_backgroundSize != size() || m_backgroundRatio != ratio) {
        // A square screen counts as landscape; tablet and phone pictures differ only in portrait.
        const bool landscape = width() >= height();
        const AssetImage &bg = landscape    ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND()
                               : isTablet() ? AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PORTRAIT()
                                            : AssetConstants::IMAGE_BLUEBLUR_BACKGROUND_PHONE();
        m_background = bg.pixmapOnce(size(), Qt::KeepAspectRatioByExpanding);
        m_backgroundSize = size();
        m_backgroundRatio = ratio;
    }
    p.drawPixmap(rect(), m_background);
}

void LoginView::hideEvent(QHideEvent *event)
{
    // A screen-sized picture is too much to keep while other screens show; a return draws it again.
    m_background = QPixmap();
    View::hideEvent(event);
}
