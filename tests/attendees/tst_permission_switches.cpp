/*
 * Clicks the real switches and watches what reaches a local HTTP server, the configuration and a
 * recorded remote caller. A click moves and disables the switch at once and sends one request; the
 * flag changes and the remote call follows only after a good answer, while a failure opens a
 * message whose closing turns the switch back. Each test gets a new server, configuration and view
 * from init. Most server answers are held until the test releases them, which makes the waiting
 * state observable.
 */
#include <QtTest>

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/AudiencePermissionControl.h"
#include "broadcaster/component/AudienceSettings.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/component/TabHeader.h"
#include "broadcaster/event/ToggleSwitchEvent.h"
#include "broadcaster/model/RemoteCaller.h"
#include "broadcaster/skin/ToggleSwitchSkin.h"
#include "broadcaster/util/AppUtil.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/ToggleSwitch.h"

#include <QPushButton>

#include "support/OpenAlerts.h"
#include "support/TestHttpServer.h"

// The host's permission switches: the settings pop-up against a loopback web service (request,
// success, HTTP failure, time-out, roll-back), the tab header and the switch skin.
class tst_PermissionSwitches : public QObject
{
    Q_OBJECT

    struct RecordingCaller : RemoteCaller
    {
        QList<QPair<QString, QVariantList>> calls;
        void call(const QString &name, const QVariantList &args) override { calls.append({name, args}); }
    };

    // Created in init and deleted in cleanup, so no test sees requests or pop-ups of another one.
    TestHttpServer *m_server = nullptr;
    QWidget *m_view = nullptr;

    // A settings pop-up over the view whose two changes send to the recorder.
    AudienceSettings *openSettings(const std::shared_ptr<RecordingCaller> &caller)
    {
        // The pop-up destroys itself after it is closed, so callers do not delete it and watch it
        // through a QPointer where its end matters.
        auto *settings = new AudienceSettings;
        // Set before the pop-up opens, so that no click can reach a caller other than the
        // recorder.
        settings->chatSwitchHandler()->permission()->setCaller(caller);
        settings->attendeeListSwitchHandler()->permission()->setCaller(caller);
        settings->placeOver(m_view);
        settings->open(m_view, true);
        return settings;
    }
private slots:
    void initTestCase()
    {
        // Both durations are static, so setting them once covers the whole run. Pop-ups then open
        // and close without an animation to wait for.
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
    }

    void init()
    {
        ApplicationCache::resetForTest();
        EventDispatcher::resetForTest();
        m_server = new TestHttpServer(this);
        // The server has to listen before its base URL is used for the configuration further down.
        QVERIFY(m_server->listen());
        auto *config = new BroadcasterConfig;
        config->setUserType(AppConstants::ROLE_TYPE_HOST);
        config->setDeviceType(AppConstants::DEVICE_TYPE_PHONE);
        // The property's name is appended to this prefix, so the slash at the end is needed: the
        // chat switch posts to "/API/Broadcast/T/allowPublicChats".
        config->updatePropertyUrl = m_server->baseUrl() + "/API/Broadcast/T/";
        ApplicationCache::setConfiguration(config);
        m_view = new QWidget;
        m_view->resize(480, 800);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view));
    }

    void cleanup()
    {
        // Takes back the short time-out of the failure test. It is process-wide, and cleanup also
        // runs when that test stops early.
        AppUtil::setPropertyUpdateTimeoutForTest(0);
        delete m_view;
        delete m_server;
        ApplicationCache::resetForTest();
    }

    void settingsPopUpPlacement()
    {
        auto caller = std::make_shared<RecordingCaller>();
        AudienceSettings *settings = openSettings(caller);
        // The width is 0.9 of the view's 480, which is 432, and the pop-up is centred: (480 - 432)
        // / 2 = 24 and (800 - 360) / 2 = 220.
        QCOMPARE(settings->size(), QSize(432, 360));
        QCOMPARE(settings->pos(), QPoint(24, 220));
        // The new configuration sets neither flag, so these checks also show that both permissions
        // are on by default.
        QVERIFY(settings->audienceChatControl()->isSelected());
        QVERIFY(settings->attendeeListControl()->isSelected());
        QCOMPARE(settings->audienceChatControl()->currentLabel(), QStringLiteral("Yes"));
        QPointer<AudienceSettings> guard(settings);
        QTest::mouseClick(settings->closeButton(), Qt::LeftButton);
        // The deletion may come only with a later pass of the event loop, hence the wait on the
        // guarded pointer.
        QTRY_VERIFY(!guard);
    }

    void successSetsTheFlagThenCalls_data()
    {
        QTest::addColumn<bool>("chat");
        QTest::newRow("public chat") << true;
        QTest::newRow("public attendee list") << false;
    }
    void successSetsTheFlagThenCalls()
    {
        QFETCH(bool, chat);
        auto caller = std::make_shared<RecordingCaller>();
        AudienceSettings *settings = openSettings(caller);
        ToggleSwitch *sw = chat ? settings->audienceChatControl() : settings->attendeeListControl();
        const QByteArray path =
            chat ? "/API/Broadcast/T/allowPublicChats" : "/API/Broadcast/T/allowPublicAttendeeList";
        // The third value holds the answer back until release() is called with the same path.
        // Everything checked before that sees the request under way.
        m_server->answer(path, {204, QByteArray(), true, false});

        QTest::mouseClick(sw, Qt::LeftButton);
        // The switch shows the new position straight after the click, before the service has
        // agreed, while the flag in the configuration still has its old value.
        QVERIFY(!sw->isSelected());
        QVERIFY(!sw->isEnabled()); // disabled while the request runs
        QTRY_COMPARE(m_server->requests().size(), 1);
        const TestHttpServer::Request &r = m_server->requests().first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(r.body, QByteArray("value=false"));
        QVERIFY(caller->calls.isEmpty());
        BroadcasterConfig *config = ApplicationCache::configuration();
        QVERIFY(chat ? config->allowPublicChats() : config->allowPublicAttendeeList());

        m_server->release(path);
        // The switch is enabled again once the change is finished, so the flag and the remote call
        // can be checked after this without waiting.
        QTRY_VERIFY(sw->isEnabled());
        QVERIFY(!(chat ? config->allowPublicChats() : config->allowPublicAttendeeList()));
        QCOMPARE(caller->calls.size(), 1);
        QCOMPARE(caller->calls.first().first, chat ? AppConstants::CHANGE_AUDIENCE_CHAT_STATUS
                                                   : AppConstants::CHANGE_AUDIENCE_ATTENDEE_LIST_STATUS);
        QCOMPARE(caller->calls.first().second, QVariantList{false});
        QVERIFY(openAlerts(*m_view).isEmpty());
        settings->close();
    }

    void failureShowsTheMessageAndRollsBack_data()
    {
        QTest::addColumn<bool>("timeOut");
        QTest::newRow("HTTP 500") << false;
        QTest::newRow("no answer within the time-out") << true;
    }
    void failureShowsTheMessageAndRollsBack()
    {
        QFETCH(bool, timeOut);
        auto caller = std::make_shared<RecordingCaller>();
        AudienceSettings *settings = openSettings(caller);
        ToggleSwitch *sw = settings->audienceChatControl();
        if (timeOut) {
            // Has to be set before the click that starts the request. The answer is held, so the
            // 150 ms always run out first.
            AppUtil::setPropertyUpdateTimeoutForTest(150);
            m_server->answer("/API/Broadcast/T/allowPublicChats", {200, QByteArray(), true, false});
        } else {
            // This answer is not held, so the failure arrives without a release().
            m_server->answer("/API/Broadcast/T/allowPublicChats", {500, "broken", false, false});
        }
        QTest::mouseClick(sw, Qt::LeftButton);
        // The wait is longer than the default of the QTRY macros, and it covers both the error
        // status and the time-out.
        QTRY_COMPARE_WITH_TIMEOUT(openAlerts(*m_view).size(), 1, 10000);
        MobilePopUp *alert = openAlerts(*m_view).first();
        QCOMPARE(alert->message(), QStringLiteral("Could not change audience chat status!"));
        // There is no cancel button, so OK is the user's way to acknowledge the failure.
        QVERIFY(!alert->includeCancel());
        // The switch stays off and disabled until the message is closed.
        QVERIFY(!sw->isSelected());
        QVERIFY(!sw->isEnabled());
        QVERIFY(ApplicationCache::configuration()->allowPublicChats());
        QVERIFY(caller->calls.isEmpty());

        // Closing the message is what triggers the roll-back: the switch goes back on first and
        // accepts clicks again.
        QTest::mouseClick(alert->okButton(), Qt::LeftButton);
        QTRY_VERIFY(sw->isEnabled());
        QVERIFY(sw->isSelected());
        QCOMPARE(m_server->requests().size(), 1); // turning back sent nothing
        QVERIFY(caller->calls.isEmpty());
        QVERIFY(ApplicationCache::configuration()->allowPublicChats());
        // Only the time-out row still has an answer held on the server.
        if (timeOut)
            m_server->release("/API/Broadcast/T/allowPublicChats");
        settings->close();
    }

    void closingTheSettingsWhileWaitingStillCompletes()
    {
        auto caller = std::make_shared<RecordingCaller>();
        QPointer<AudienceSettings> settings = openSettings(caller);
        m_server->answer("/API/Broadcast/T/allowPublicAttendeeList", {200, QByteArray(), true, false});
        QTest::mouseClick(settings->attendeeListControl(), Qt::LeftButton);
        // The request must have reached the server before the pop-up closes, otherwise the test
        // would not cover closing while waiting.
        QTRY_COMPARE(m_server->requests().size(), 1);
        settings->close();
        // The answer is released only after the pop-up is really gone, so the flag and the call
        // have to be handled without any of its widgets.
        QTRY_VERIFY(!settings);
        m_server->release("/API/Broadcast/T/allowPublicAttendeeList");
        // With the switch destroyed there is no enabled state to wait for, so the recorded call
        // marks the end.
        QTRY_COMPARE(caller->calls.size(), 1);
        QCOMPARE(caller->calls.first().second, QVariantList{false});
        QVERIFY(!ApplicationCache::configuration()->allowPublicAttendeeList());
        QVERIFY(openAlerts(*m_view).isEmpty());
    }

    void tabHeader()
    {
        // A child of the view but on the stack: it is destroyed when the test returns, before
        // cleanup deletes the view.
        TabHeader header(m_view);
        header.setTitle("Audience Chat");
        QCOMPARE(header.title(), QStringLiteral("Audience Chat"));
        // isHidden() asks about the switch alone, whereas isVisible() below also needs the header
        // and the view to be shown. That is why show() comes in between.
        QVERIFY(header.toggleControl()->isHidden());
        header.setEnableSwitch(true);
        header.setIsOn(true);
        header.show();
        QVERIFY(header.toggleControl()->isVisible());
        QList<int> codes;
        EventDispatcher::addEventListener(&header, ToggleSwitchEvent::TOGGLE_SWITCH, [&](UiEvent &e) {
            QVERIFY(e.bubbles());
            codes << static_cast<ToggleSwitchEvent &>(e).code();
        });
        // The switch was set to on from code, so the first click reports off and the second
        // reports on.
        QTest::mouseClick(header.toggleControl(), Qt::LeftButton);
        QTest::mouseClick(header.toggleControl(), Qt::LeftButton);
        QCOMPARE(codes,
                 (QList<int>{ToggleSwitchEvent::TOGGLE_SWITCH_OFF, ToggleSwitchEvent::TOGGLE_SWITCH_ON}));
        // Code changes raise nothing.
        header.rollBackControl();
        // Rolling back flips the current position. The second click had left the switch on, so it
        // is now off, and isOn() follows it.
        QVERIFY(!header.toggleControl()->isSelected());
        QVERIFY(!header.isOn());
        header.setIsOn(true);
        // Still the two codes from the clicks: a roll-back that raised an event would look like a
        // new request from the user.
        QCOMPARE(codes.size(), 2);
        // Greys the switch out without hiding it, unlike setEnableSwitch, which decides whether it
        // is shown at all.
        header.enableSwitchControl(false);
        QVERIFY(!header.toggleControl()->isEnabled());
        header.enableSwitchControl(true);
        QVERIFY(header.toggleControl()->isEnabled());
    }

    void switchSkin_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        // Both factors grow with the scale: width is 0.75 and height 0.9 times it, so 1.5 gives
        // 1.125 and 1.35, and 2.0 gives 1.5 and 1.8.
        QTest::newRow("tablet") << 1.0 << 0.75 << 0.9;
        QTest::newRow("480 dpi phone") << 1.5 << 1.125 << 1.35;
        QTest::newRow("640 dpi phone") << 2.0 << 1.5 << 1.8;
    }
    void switchSkin()
    {
        QFETCH(double, scale);
        QFETCH(double, width);
        QFETCH(double, height);
        ToggleSwitch sw;
        QCOMPARE(sw.currentLabel(), QStringLiteral("OFF"));
        // Constructing the skin is enough to apply it: the thumb size and the labels change
        // without a further call.
        new ToggleSwitchSkin(&sw, scale);
        const QSize d = ToggleSwitch::defaultThumbSize();
        // The expected size is worked out from the switch's own default, so the test holds
        // whatever that default is, provided the skin rounds the same way.
        QCOMPARE(sw.thumbSize(), QSize(qRound(d.width() * width), qRound(d.height() * height)));
        QCOMPARE(sw.currentLabel(), QStringLiteral("No"));
        sw.setSelected(true);
        QCOMPARE(sw.currentLabel(), QStringLiteral("Yes"));
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(tst_PermissionSwitches)
#include "tst_permission_switches.moc"
