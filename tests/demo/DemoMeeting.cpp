/*
 * Plays a scripted meeting with three separate app processes, a host in a tablet-sized window and
 * two participants in phone-sized ones, and saves screenshots along the way. openWindows() has to
 * come first: it sets up folders and captions and starts the processes. play() then runs the list
 * from steps() in order, each step acting on an app and waiting until the windows concerned show
 * the effect, with shoot() after it. Later steps build on the meeting state that earlier ones
 * leave behind. Failures go through fail(), which fills m_error and returns false up the chain.
 * The destructor ends the processes and collects their last output.
 */
#include "demo/DemoMeeting.h"

#include "support/DocumentSteps.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include <csignal>

#ifdef KERLO_DEMO_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

constexpr int kMargin = 20;
constexpr int kCaptionHeight = 34;
// Window sizes in pixels. windowRect(), screenSize() and the caption positions derive from them,
// so a change here moves the whole layout.
const QSize kTablet(1280, 800);
const QSize kPhone(480, 800);

// Used twice: typed in when joining, and compared with the label on the host's first tile to know
// that the candidate has arrived.
const QString kCandidateName = QStringLiteral("Carl Candidate");
const QString kAudienceName = QStringLiteral("Ann Audience");
const QString kChatLine = QStringLiteral("Welcome to the demo launch!");

QString captionStyle(int pixels)
{
    return QStringLiteral("background: #1d3348; color: white; font-family: 'DejaVu Sans'; font-size: %1px;"
                          " padding-left: 10px;")
        .arg(pixels);
}

} // namespace

// Gives the place of window 0, 1 or 2, in the order of m_apps. The lefts come out as 20, then 20 +
// 1280 + 20 = 1320, then 1320 + 480 + 20 = 1820; the top is 20 for all three.
QRect DemoMeeting::windowRect(int index)
{
    // The tablet at the left, the two phones right of it, a margin between each.
    if (index == 0)
        return QRect(QPoint(kMargin, kMargin), kTablet);
    return QRect(
        QPoint(kMargin + kTablet.width() + kMargin + (index - 1) * (kPhone.width() + kMargin), kMargin),
        kPhone);
}

// The smallest screen the layout fits on, with the margin kept at the right and bottom.
QSize DemoMeeting::screenSize()
{
    // Below the windows: a caption under each, then the step's caption across the screen.
    const QRect last = windowRect(2);
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. The width is 2299 + 1
    // + 20 = 2320 and the height 819 + 1 + 2 * (10 + 34) + 20 = 928.
    return QSize(last.right() + 1 + kMargin,
                 last.bottom() + 1 + 2 * (kMargin / 2 + kCaptionHeight) + kMargin);
}

DemoMeeting::DemoMeeting(const Options &options) : m_options(options)
{
    const QString settings = m_options.settingsFile;
    m_host = std::make_unique<AppProcess>(QStringLiteral("host"), QStringLiteral("tablet"), settings);
    m_candidate =
        std::make_unique<AppProcess>(QStringLiteral("candidate"), QStringLiteral("phone"), settings);
    m_audience = std::make_unique<AppProcess>(QStringLiteral("audience"), QStringLiteral("phone"), settings);
    // Borrowed pointers; the unique_ptr members own the processes. The order host, candidate,
    // audience is relied on by index for window places, captions, links and log positions.
    m_apps = {m_host.get(), m_candidate.get(), m_audience.get()};
    // How many characters of each app's error output are already in its log file.
    m_logged = {0, 0, 0};
    m_logTimer.setInterval(1000);
    // The lambda needs no context object: the timer is a member, so its connection ends together
    // with this object.
    QObject::connect(&m_logTimer, &QTimer::timeout, [this] { copyLogs(); });
}

// Signals the running apps first and waits afterwards, so that they shut down side by side instead
// of one after the other.
DemoMeeting::~DemoMeeting()
{
    // Each app ends as on a SIGTERM from its desktop, closing its connection, before the last logs.
    for (AppProcess *app : std::as_const(m_apps))
        if (app->isRunning())
            ::kill(pid_t(app->processId()), SIGTERM);
    for (AppProcess *app : std::as_const(m_apps))
        app->waitForExit(20000);
    // Has to follow the waits, since an app may still write while it is closing.
    copyLogs();
    qDeleteAll(m_labels);
}

QString DemoMeeting::screenshotFolder() const
{
    return QDir(m_options.folder).filePath(QStringLiteral("screenshots"));
}

// Appends what is new in each app's error output to its own log file. With 120 characters logged
// and 150 present, the last 30 are written and the position moves to 150. Runs from the timer and
// once more at the end.
void DemoMeeting::copyLogs()
{
    for (int i = 0; i < m_apps.size(); ++i) {
        const QString text = m_apps[i]->standardError();
        if (text.size() <= m_logged[i])
            continue;
        QFile log(QDir(m_options.folder).filePath(QStringLiteral("app-%1.log").arg(m_apps[i]->name())));
        if (log.open(QIODevice::Append))
            log.write(text.mid(m_logged[i]).toLocal8Bit());
        m_logged[i] = text.size();
    }
}

// Records the reason and returns false in every case, so callers can write "return fail(...)". A
// failure inside a step passes here twice: once with the step's own reason, then from play() with
// the step's number put in front.
bool DemoMeeting::fail(const QString &what)
{
    m_error = what;
    // What each window showed when the step gave up, beside the steps' screenshots.
    for (AppProcess *app : std::as_const(m_apps))
        if (app->isRunning()) {
            const QImage window = app->control().grab();
            if (!window.isNull())
                window.save(
                    QDir(screenshotFolder()).filePath(QStringLiteral("failed-%1.png").arg(app->name())));
        }
    // An app's own error goes on an indented line below the reason, which tells a crashed or stuck
    // app from a condition that merely did not come true.
    for (AppProcess *app : std::as_const(m_apps))
        if (!app->errorString().isEmpty())
            m_error += QStringLiteral("\n  ") + app->errorString();
    return false;
}

// Polls the condition while events keep being processed, so the log timer and the captions stay
// alive. The timeout covers this one wait: a step with two waits, such as chat(), may take longer
// than stepTimeoutMs in total.
bool DemoMeeting::waitFor(const std::function<bool()> &condition, const QString &what)
{
    if (QTest::qWaitFor(condition, m_options.stepTimeoutMs))
        return true;
    return fail(what + QStringLiteral(" did not happen in time"));
}

bool DemoMeeting::openWindows()
{
    // Folder and platform are static settings of AppProcess, made before the first start() below.
    if (!AppProcess::setFolder(QDir(m_options.folder).filePath(QStringLiteral("apps"))))
        return fail(QStringLiteral("cannot make the apps' folder in ") + m_options.folder);
    AppProcess::setPlatform(QGuiApplication::platformName());
    QDir().mkpath(screenshotFolder());
    // Started before the apps, so their start-up output is copied while they are still coming up.
    m_logTimer.start();

    const QStringList captions{QStringLiteral("Host: tablet, signs in as %1").arg(m_options.hostUser),
                               QStringLiteral("Candidate: phone, joins by the candidate link"),
                               QStringLiteral("Audience: phone, joins by the audience link")};
    // Without a window manager the screen has no title bars: a caption says which window is whose.
    const bool onScreen = QGuiApplication::platformName() != QLatin1String("offscreen");
    // One label more than there are apps: the extra one, created last, is the step caption that
    // showCaption() looks up with last().
    for (int i = 0; i < m_apps.size() + 1; ++i) {
        auto *label = new QLabel(i < captions.size() ? captions[i] : QString());
        // The captions must not take the keyboard: chat() depends on the host's window being the
        // active one.
        label->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        label->setAttribute(Qt::WA_ShowWithoutActivating);
        label->setStyleSheet(captionStyle(i < captions.size() ? 16 : 20));
        const QRect under = i < captions.size() ? windowRect(i) : QRect();
        // An app's caption starts 10 pixels below its window, at y = 830. The step caption goes
        // below that row, at 820 + 20 + 34 + 10 = 884, and spans the screen between the margins.
        if (i < captions.size())
            label->setGeometry(under.left(), under.bottom() + 1 + kMargin / 2, under.width(), kCaptionHeight);
        else
            label->setGeometry(kMargin, windowRect(0).bottom() + 1 + kMargin + kCaptionHeight + kMargin / 2,
                               screenSize().width() - 2 * kMargin, kCaptionHeight);
        // Offscreen the labels exist without being shown, so showCaption() works the same on both
        // platforms.
        if (onScreen)
            label->show();
        m_labels << label;
    }
    showCaption(QStringLiteral("Starting the three apps"));

    // Matched to m_apps by index, as the captions are.
    const QStringList links{QString(), m_options.candidateLink, m_options.audienceLink};
    for (int i = 0; i < m_apps.size(); ++i) {
        const QRect r = windowRect(i);
        // Qt's own command-line option for the first window's geometry, as width x height + x + y;
        // the candidate gets 480x800+1320+20.
        const QStringList place{
            QStringLiteral("-qwindowgeometry"),
            QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y())};
        if (!m_apps[i]->start(links[i], place, m_options.stepTimeoutMs))
            return fail(QStringLiteral("the %1 app did not start").arg(m_apps[i]->name()));
    }
    // Done last, when the three windows are up, so that a window opening later does not take the
    // keyboard from the host.
    return giveFocus(*m_host);
}

void DemoMeeting::showCaption(const QString &text)
{
    if (!m_labels.isEmpty()) {
        m_labels.last()->setText(text);
        // Lets the label repaint now, because the caller may go straight on to work that does not
        // return to the event loop.
        QCoreApplication::processEvents();
    }
}

// The script itself. The order matters: the candidate must have joined before he can be dragged on
// air, and the deck must be shared before it is paged. A step's position gives the number in its
// screenshot names, so inserting one renumbers those after it.
QList<DemoMeeting::Step> DemoMeeting::steps()
{
    return {
        {QStringLiteral("sign-in"), QStringLiteral("The host signs in and picks the demo meeting"),
         [this] { return signIn(); }},
        {QStringLiteral("stand-by"),
         QStringLiteral("The candidate and the audience member join; the audience waits in stand-by"),
         [this] { return participantsJoin(); }},
        {QStringLiteral("start"), QStringLiteral("The host starts the broadcast"),
         [this] { return start(); }},
        {QStringLiteral("candidate-on-air"),
         QStringLiteral("The host drags the candidate onto his main panel: on air"),
         [this] { return candidateOnAir(); }},
        {QStringLiteral("chat"), QStringLiteral("The host writes a chat line"), [this] { return chat(); }},
        {QStringLiteral("deck"), QStringLiteral("The host shares the demo slides"),
         [this] { return shareDeck(); }},
        {QStringLiteral("deck-paged"), QStringLiteral("The host turns to the next slide"),
         [this] { return pageDeck(); }},
        {QStringLiteral("video"), QStringLiteral("The host shares the demo video"),
         [this] { return shareVideo(); }},
        {QStringLiteral("stop"),
         QStringLiteral("The host stops the broadcast: the audience is back in stand-by"),
         [this] { return stop(); }},
    };
}

// Yields names such as 01-sign-in and 09-stop, the same prefix that shoot() builds for its files;
// the two formats must stay alike.
QStringList DemoMeeting::stepNames() const
{
    QStringList names;
    int number = 0;
    // The cast is needed because the steps' lambdas call non-const methods. Here they are only
    // created and dropped, and none is run.
    for (const Step &step : const_cast<DemoMeeting *>(this)->steps())
        names << QStringLiteral("%1-%2").arg(++number, 2, 10, QLatin1Char('0')).arg(step.name);
    return names;
}

// Stops at the first step that fails, as the later ones would start from a state that was not
// reached. The apps are left running either way.
bool DemoMeeting::play()
{
    const QList<Step> all = steps();
    for (int i = 0; i < all.size(); ++i) {
        showCaption(QStringLiteral("Step %1 of %2: %3").arg(i + 1).arg(all.size()).arg(all[i].caption));
        // m_error is read while the new message is being built, before fail() overwrites it with
        // that message.
        if (!all[i].run())
            return fail(QStringLiteral("step %1 (%2): %3").arg(i + 1).arg(all[i].name, m_error));
        if (!shoot(i + 1, all[i]))
            return false;
    }
    showCaption(QStringLiteral(
        "The meeting was played; the windows are yours now (Ctrl-C in the terminal stops the demo)"));
    return true;
}

// Saves the state a step ended in, one picture per app and optionally the whole screen. Step 1
// gives files such as 01-sign-in-host.png and 01-sign-in-screen.png.
bool DemoMeeting::shoot(int number, const Step &step)
{
    const QString stem =
        QDir(screenshotFolder())
            .filePath(QStringLiteral("%1-%2-").arg(number, 2, 10, QLatin1Char('0')).arg(step.name));
    // Pending repaints of the captions are handled first, so the screen picture carries the
    // current step's text.
    QCoreApplication::processEvents();
    if (m_options.grabScreen) {
        // Window id 0 stands for the whole screen, which brings in the captions that the apps' own
        // grabs do not contain.
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        if (screen.isNull() || !screen.save(stem + QStringLiteral("screen.png")))
            return fail(QStringLiteral("the screen could not be saved as %1screen.png").arg(stem));
    }
    for (AppProcess *app : std::as_const(m_apps)) {
        const QImage window = app->control().grab();
        if (window.isNull() || !window.save(stem + app->name() + QStringLiteral(".png")))
            return fail(QStringLiteral("the %1 window could not be saved").arg(app->name()));
    }
    return true;
}

// Has no timeout: it returns once the last app has ended. qWait() runs the event loop between the
// checks, so the logs go on being copied.
void DemoMeeting::waitForWindowsClosed()
{
    while (std::any_of(m_apps.cbegin(), m_apps.cend(), [](AppProcess *app) { return app->isRunning(); }))
        QTest::qWait(200);
}

// Cuts an item's area out of a fresh picture of the app's window. Gives a null image when the item
// has no area or the grab fails, which showsPicture() then counts as no picture.
QImage DemoMeeting::partShown(AppProcess &app, const QString &target)
{
    const QRectF area = app->rect(target);
    if (area.isEmpty())
        return QImage();
    const QImage window = app->grab();
    // The item's edges may lie between pixels; toAlignedRect() rounds outwards so that the whole
    // item is included.
    return window.isNull() ? QImage() : window.copy(area.toAlignedRect());
}

// Samples every ninth pixel in both directions and asks for more than the given number of
// different colours. A 90 by 90 area gives 100 samples; with a limit of 3 at least four colours
// must be among them. A null image has no pixels and so fails the test.
bool DemoMeeting::showsPicture(AppProcess &app, const QString &target, int colours)
{
    // A played stream, not the black of a panel still waiting for its first picture.
    const QImage part = partShown(app, target);
    QSet<QRgb> seen;
    for (int y = 0; y < part.height(); y += 9)
        for (int x = 0; x < part.width(); x += 9)
            seen.insert(part.pixel(x, y));
    return seen.size() > colours;
}

// True means that nothing went wrong on the way, not that the focus has arrived; chat() therefore
// waits for isActiveWindow afterwards. Builds without KERLO_DEMO_XCB do nothing here.
bool DemoMeeting::giveFocus(AppProcess &app)
{
#ifdef KERLO_DEMO_XCB
    // Without a window manager no window is ever active, so an input would never take the focus
    // (nor drop its caption): the app's window gets the keyboard as a click on it would give it.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt gives no X11 interface on other platforms, such as offscreen, and there is nothing to do
    // then.
    if (!x11)
        return true;
    xcb_connection_t *c = x11->connection();
    const xcb_setup_t *setup = xcb_get_setup(c);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    // The 1 asks for the atom only if it already exists, and 11 is the length of the name, which
    // xcb takes without a terminating null.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 11, "_NET_WM_PID"), nullptr);
    if (!atom)
        return fail(QStringLiteral("no _NET_WM_PID atom"));
    // Copied out before the free: xcb replies are allocated with malloc and belong to the caller.
    const xcb_atom_t pidAtom = atom->atom;
    std::free(atom);
    xcb_window_t found = XCB_WINDOW_NONE;
    int largest = 0;
    if (xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
        const xcb_window_t *children = xcb_query_tree_children(tree);
        // Looks only at direct children of the root window, which is where an app's window sits
        // when no window manager puts a frame around it.
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_property_reply_t *pid = xcb_get_property_reply(
                c, xcb_get_property(c, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            // A window without the property gives a length of 0. The check for 4 bytes, one 32-bit
            // value, must come before the value is read.
            const bool ours =
                pid && xcb_get_property_value_length(pid) == 4 &&
                *static_cast<quint32 *>(xcb_get_property_value(pid)) == quint32(app.processId());
            std::free(pid);
            xcb_get_window_attributes_reply_t *attributes =
                ours ? xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr)
                     : nullptr;
            // Unmapped windows are skipped, because X refuses the input focus to a window that is
            // not viewable.
            xcb_get_geometry_reply_t *geometry =
                attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
                    ? xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr)
                    : nullptr;
            // The app's main window, not a pop-up of its own.
            if (geometry && geometry->width * geometry->height > largest) {
                largest = geometry->width * geometry->height;
                found = children[i];
            }
            std::free(geometry);
            std::free(attributes);
        }
        // The children array lies inside this reply, so it can be released only after the loop.
        std::free(tree);
    }
    // The pointer rests below the windows, on the captions, so it hovers over no app's video window.
    xcb_warp_pointer(c, XCB_WINDOW_NONE, root, 0, 0, 0, 0, int16_t(kMargin),
                     int16_t(screenSize().height() - kMargin / 2));
    if (found == XCB_WINDOW_NONE)
        return true; // a window manager's frame holds it: the window manager gives the focus
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, found, XCB_CURRENT_TIME);
    // xcb buffers requests; without the flush the focus change could stay unsent while the caller
    // waits for it.
    xcb_flush(c);
#endif
    return true;
}

// Returns at once when no help is showing, so it can be called more than once in a meeting.
bool DemoMeeting::dismissHelp(AppProcess &app)
{
    // The audience's first-run help covers the screen until a tap; a later run shows none.
    if (!app->property("helpOverlay", "visible").toBool())
        return true;
    if (!app->tap("helpOverlay"))
        return fail(QStringLiteral("the tap on the help: ") + app->lastError());
    return waitFor([&] { return !app->property("helpOverlay", "visible").toBool(); },
                   QStringLiteral("the help closed"));
}

// Leaves the host on his video screen, where the following steps find the tiles and buttons they
// use.
bool DemoMeeting::signIn()
{
    if (!m_host->signInAsHost(m_options.hostUser, m_options.hostPassword, 0, m_options.stepTimeoutMs))
        return fail(m_host->errorString());
    // Settled on his video screen, his own camera playing, not the meeting list sliding away.
    return waitFor(
        [this] {
            return !m_host->control().property("meetingList", "visible").toBool() &&
                   showsPicture(*m_host, QStringLiteral("hostDisplay"));
        },
        QStringLiteral("the host's video screen"));
}

// The candidate joins first, then the audience member. The host's first tile must carry the
// candidate's name here, because candidateOnAir() later drags that tile by its position, video0.
bool DemoMeeting::participantsJoin()
{
    if (!m_candidate->joinWithName(kCandidateName, m_options.stepTimeoutMs) ||
        !m_audience->joinWithName(kAudienceName, m_options.stepTimeoutMs))
        return fail(QStringLiteral("a participant could not join"));
    return waitFor(
               [this] {
                   // Property reads come first in the chain; the && spares the window grab in
                   // showsPicture() while they are still false.
                   return m_host->control().property("video0/userId", "text").toString() == kCandidateName &&
                          showsPicture(*m_host, QStringLiteral("video0")) &&
                          !m_candidate->control().property("joinButton", "visible").toBool() &&
                          !m_audience->control().property("joinButton", "visible").toBool() &&
                          showsPicture(*m_candidate, QStringLiteral("hostDisplay")) &&
                          m_audience->control().property("standbyPanel", "visible").toBool();
               },
               QStringLiteral("the candidate in the host's strip and the audience in stand-by")) &&
           dismissHelp(*m_audience);
}

// Checks both ends: the button's state at the host, and at the audience the end of stand-by
// together with a picture that is really playing.
bool DemoMeeting::start()
{
    if (!m_host->control().tap("broadcastButton"))
        return fail(m_host->control().lastError());
    return waitFor(
        [this] {
            return m_host->control().property("broadcastButton", "selected").toBool() &&
                   !m_audience->control().property("standbyPanel", "visible").toBool() &&
                   showsPicture(*m_audience, QStringLiteral("hostDisplay"));
        },
        QStringLiteral("the broadcast on air and the audience out of stand-by"));
}

bool DemoMeeting::candidateOnAir()
{
    // Looked for again now that the audience has left stand-by and its screen has changed; an open
    // help would cover the picture awaited below.
    if (!dismissHelp(*m_audience))
        return false;
    if (!m_host->control().drop("video0", "hostDisplay"))
        return fail(QStringLiteral("the candidate's tile could not be dropped on air"));
    return waitFor(
        [this] {
            return showsPicture(*m_host, QStringLiteral("candidateDisplay")) &&
                   showsPicture(*m_audience, QStringLiteral("candidateDisplay"));
        },
        QStringLiteral("the candidate's pictures on air at the host and the audience"));
}

// Takes two waits: one for the keyboard before typing, since window activation arrives
// asynchronously, and one for the line to reach the audience.
bool DemoMeeting::chat()
{
    if (!giveFocus(*m_host) ||
        !waitFor([this] { return m_host->control().property("msgInput", "isActiveWindow").toBool(); },
                 QStringLiteral("the host's window taking the keyboard")))
        return false;
    if (!m_host->control().type(kChatLine, "msgInput") || !m_host->control().tap("submit"))
        return fail(QStringLiteral("the chat line could not be sent: ") + m_host->control().lastError());
    return waitFor(
        [this] {
            // The text is searched rather than compared, so other lines in the chat do not matter.
            return m_audience->control().property("scrollingChats", "text").toString().contains(kChatLine);
        },
        QStringLiteral("the chat line at the audience"));
}

// Shared by the deck and video steps. The extra condition is asked once the panel is shown with
// the right type, so it may rely on both. Types other than "image" are checked as a video.
bool DemoMeeting::viewerShows(const QString &type,
                              const std::function<bool(const DocumentSteps::State &)> &also)
{
    // What the audience member sees: the document panel with its picture drawn.
    const bool deck = type == QLatin1String("image");
    return waitFor(
        [&] {
            const DocumentSteps::State seen = DocumentSteps::state(*m_audience);
            return seen.shown && seen.type == type && also(seen) &&
                   showsPicture(*m_audience, deck ? QStringLiteral("slide") : QStringLiteral("videoDisplay"),
                                deck ? 3 : 32); // a slide's flat ground and text, or a video's frame
        },
        QStringLiteral("the %1 at the audience").arg(type));
}

// Page 1 is part of the condition, so that pageDeck() starts from a known page.
bool DemoMeeting::shareDeck()
{
    DocumentSteps host(*m_host, m_options.stepTimeoutMs);
    if (!host.shareDocument(DocumentSteps::kDeck))
        return fail(host.errorString());
    return viewerShows(QStringLiteral("image"),
                       [](const DocumentSteps::State &s) { return s.pageNumber == 1; });
}

// Needs the deck from the step before. Waiting for page 2 tells the new slide from the old one,
// which would pass the colour test as well.
bool DemoMeeting::pageDeck()
{
    DocumentSteps host(*m_host, m_options.stepTimeoutMs);
    if (!host.goToPage(2))
        return fail(host.errorString());
    return viewerShows(QStringLiteral("image"),
                       [](const DocumentSteps::State &s) { return s.pageNumber == 2; });
}

bool DemoMeeting::shareVideo()
{
    // One document at a time: the deck is closed first.
    DocumentSteps host(*m_host, m_options.stepTimeoutMs);
    // The order is fixed by the short circuit: the video is shared only after the deck was closed,
    // and played only after it was shared.
    if (!host.stopSharing() || !host.shareDocument(DocumentSteps::kVideo) || !host.play())
        return fail(host.errorString());
    return viewerShows(QStringLiteral("video"), [](const DocumentSteps::State &s) {
        // A paused first frame could have enough colours too, so the reported playing state is
        // asked for as well.
        return s.mediaState == QLatin1String("playing");
    });
}

// Taps the same button as start(), which works as a toggle, so the broadcast must be on air when
// this runs.
bool DemoMeeting::stop()
{
    if (!m_host->control().tap("broadcastButton"))
        return fail(m_host->control().lastError());
    return waitFor(
        [this] {
            return !m_host->control().property("broadcastButton", "selected").toBool() &&
                   m_audience->control().property("standbyPanel", "visible").toBool();
        },
        QStringLiteral("the broadcast off air and the audience in stand-by"));
}
