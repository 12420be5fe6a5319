#pragma once

#include "support/AppProcess.h"
#include "support/DocumentSteps.h"

#include <QLabel>
#include <QList>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

// The demo's three app windows side by side (a tablet host, a phone candidate and a phone audience
// member) on the demo's running servers, and the meeting they play through their test-control
// sockets. After each step it saves the whole screen and each window as NN-step-WHO.png.
//     DemoMeeting demo(options);
//     if (!demo.openWindows() || !demo.play()) ... demo.errorString()
//     demo.waitForWindowsClosed();
class DemoMeeting
{
public:
    struct Options
    {
        QString settingsFile;
        QString folder; // the demo folder: apps' data, logs, screenshots/
        QString hostUser;
        QString hostPassword;
        QString candidateLink;
        QString audienceLink;
        int stepTimeoutMs = 60000;
        bool grabScreen = false; // the whole screen as well, when it is the demo's own (Xvfb)
    };
    // One played step: a file name part and what a viewer of the demo reads while it plays.
    struct Step
    {
        QString name;
        QString caption;
        std::function<bool()> run;
    };

    // Where each window sits on the screen, and the screen the three need.
    static QRect windowRect(int index);
    static QSize screenSize();

    explicit DemoMeeting(const Options &options);
    ~DemoMeeting();

    // Starts the three apps, placed side by side, and joins the participants by their links.
    bool openWindows();
    // Plays the meeting's steps in order, saving the screenshots of each; stops at the first step
    // that does not come in time.
    bool play();
    // Turns the event loop until the user has closed every window.
    void waitForWindowsClosed();
    QString errorString() const { return m_error; }
    QString screenshotFolder() const;
    QStringList stepNames() const;

private:
    bool waitFor(const std::function<bool()> &condition, const QString &what);
    bool fail(const QString &what);
    bool shoot(int number, const Step &step);
    void showCaption(const QString &text);
    void copyLogs();
    QList<Step> steps();
    static QImage partShown(AppProcess &app, const QString &target);
    // Whether the widget shows more colours than a panel waiting for its picture.
    static bool showsPicture(AppProcess &app, const QString &target, int colours = 32);
    bool dismissHelp(AppProcess &app);
    bool giveFocus(AppProcess &app);

    bool signIn();
    bool participantsJoin();
    bool start();
    bool candidateOnAir();
    bool chat();
    bool shareDeck();
    bool pageDeck();
    bool shareVideo();
    bool viewerShows(const QString &type, const std::function<bool(const DocumentSteps::State &)> &also);
    bool stop();

    Options m_options;
    std::unique_ptr<AppProcess> m_host;
    std::unique_ptr<AppProcess> m_candidate;
    std::unique_ptr<AppProcess> m_audience;
    QList<AppProcess *> m_apps;
    QList<QLabel *> m_labels; // one under each window, then the step caption
    QList<qsizetype> m_logged;
    QTimer m_logTimer;
    QString m_error;
};
