/*
 * Exercises HostControlBar without a meeting server: the tests call its tap handlers directly and
 * read its buttons, its pop-ups and the events it raises on the stage. Remote calls end in a
 * recorder that keeps their result and error handlers, so a test plays the server and answers when
 * it chooses. QtTest runs init and cleanup around each test function and each data row, which
 * gives every run a new state, a new configuration and empty records. The documents part also
 * loads its library from a local HTTP server, and the invite part reads the real clipboard.
 */
#include <QtTest>

#include "support/LabelFit.h"
#include "support/ScreenshotDevices.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/DocumentListPopup.h"
#include "broadcaster/component/HostControlBar.h"
#include "broadcaster/component/InvitePopup.h"
#include "broadcaster/event/AssetEvent.h"
#include "broadcaster/event/BroadcastStatusChangeEvent.h"
#include "broadcaster/event/CameraChangeEvent.h"
#include "broadcaster/event/PhoneHostQuitEvent.h"
#include "broadcaster/util/DeviceMetrics.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/SkinnableButton.h"
#include "support/AppTestState.h"
#include "support/TestHttpServer.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

#include <memory>

// The host control bar's answers, cameras, documents and termination, and the invite pop-up's copy.
class tst_HostControls : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<AppTestState> m_state;
    std::unique_ptr<BroadcasterConfig> m_config;
    // A remote call as the bar made it. Keeping both handlers lets a test look at the bar between
    // the request and its answer.
    struct Call
    {
        QString name;
        MeetingContext::ResultHandler onResult, onError;
    };
    QList<Call> m_calls;

    // Every context points to the one m_config, so a call here also changes the device and role
    // seen by bars made earlier. A test that mixes devices or roles has to mind the order of its
    // calls.
    MeetingContext context(const QString &device = DeviceMetrics::PHONE,
                           int role = AppConstants::ROLE_TYPE_HOST)
    {
        m_config->setDeviceType(device);
        m_config->setUserType(role);
        MeetingContext c;
        c.config = m_config.get();
        // Nothing is answered from here, and the call's arguments are dropped: tests can check
        // only the names and the number of calls.
        c.errorCaller = [this](const QString &name, const QVariantList &, MeetingContext::ResultHandler r,
                               MeetingContext::ResultHandler e) {
            m_calls.append({name, r, e});
        };
        return c;
    }

    // The codes of "broadcast status changed" heard at the stage.
    QList<int> m_codes;
    QList<QString> m_heard;

    static QString shotDir()
    {
        // Saving a picture does not create missing folders, so the folder is made first.
        QDir().mkpath(screenshotDir());
        return screenshotDir();
    }

private slots:
    void init()
    {
        m_state = std::make_unique<AppTestState>();
        m_config = std::make_unique<BroadcasterConfig>();
        m_config->voEndPointUrl = QStringLiteral("https://web.example/");
        // The two tokens differ so that the invite test can tell which link was copied.
        m_config->setCurrentCandidateToken(QStringLiteral("cand-123"));
        m_config->setCurrentAudienceToken(QStringLiteral("aud-456"));
        m_calls.clear();
        m_codes.clear();
        m_heard.clear();
        EventDispatcher::addEventListener(
            EventDispatcher::stage(), BroadcastStatusChangeEvent::BROADCAST_STATUS_CHANGED,
            [this](UiEvent &e) { m_codes << static_cast<BroadcastStatusChangeEvent &>(e).code(); });
        for (const QString &type : {CameraChangeEvent::CAMERA_CHANGED, AssetEvent::ASSET_EVENT,
                                    PhoneHostQuitEvent::PHONE_HOST_QUIT_EVENT})
            EventDispatcher::addEventListener(EventDispatcher::stage(), type,
                                              [this](UiEvent &e) { m_heard << e.type(); });
    }

    void cleanup()
    {
        // By now the test's local bars are destroyed, so none is left holding the plain pointer to
        // the configuration.
        m_state.reset();
        m_config.reset();
    }

    // Only a real true or the number 1 counts as success. The text "true" is the telling row:
    // QVariant::toBool() would turn it into true, yet the bar must treat it as a refusal.
    void toggleAnswers_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("success");
        QTest::newRow("true") << QVariant(true) << false << true;
        QTest::newRow("1") << QVariant(1) << false << true;
        QTest::newRow("false") << QVariant(false) << false << false;
        QTest::newRow("text true") << QVariant(QStringLiteral("true")) << false << false;
        QTest::newRow("no value") << QVariant() << false << false;
        QTest::newRow("error") << QVariant(QVariantMap{{"code", "NetConnection.Call.Failed"}}) << true
                               << false;
    }

    // Codes 1 and 2 report a start that succeeded or failed, 3 and 4 the same for a stop. Row
    // "false": the start tap selects the toggle, the answer clears it and gives 2; the stop tap
    // clears it, the answer selects it again and gives 4.
    void toggleAnswers()
    {
        QFETCH(QVariant, answer);
        QFETCH(bool, error);
        QFETCH(bool, success);
        HostControlBar bar(context());
        // Start: the toggle goes on at once; the answer keeps it or puts it back.
        bar.onBroadcastTap();
        QVERIFY(bar.broadcastButton->isSelected());
        QCOMPARE(m_calls.size(), 1);
        QCOMPARE(m_calls[0].name, QStringLiteral("startBroadcast"));
        // No second press while the answer is awaited.
        bar.onBroadcastTap();
        QCOMPARE(m_calls.size(), 1);
        error ? m_calls[0].onError(answer) : m_calls[0].onResult(answer);
        QCOMPARE(bar.broadcastButton->isSelected(), success);
        QCOMPARE(m_codes, QList<int>{success ? 1 : 2});
        QVERIFY(!bar.awaitingAnswer());

        // Stop, from on air.
        bar.broadcastButton->setSelected(true);
        m_codes.clear();
        bar.onBroadcastTap();
        QVERIFY(!bar.broadcastButton->isSelected());
        QCOMPARE(m_calls.last().name, QStringLiteral("stopBroadcast"));
        error ? m_calls.last().onError(answer) : m_calls.last().onResult(answer);
        // A refused stop means the broadcast still runs, so the toggle must end up opposite to
        // success.
        QCOMPARE(bar.broadcastButton->isSelected(), !success);
        QCOMPARE(m_codes, QList<int>{success ? 3 : 4});
    }

    void cameraOnlyWithTwo()
    {
        HostControlBar bar(context());
        // Two taps with two cameras give two events; with 0, 1 or 3 cameras the same taps give
        // none, so a third camera also turns switching off.
        for (int count : {0, 1, 2, 3}) {
            bar.setCameraCounter([count]() { return count; });
            m_heard.clear();
            bar.onCameraTap();
            bar.onCameraTap();
            QCOMPARE(m_heard.size(), count == 2 ? 2 : 0);
        }
    }

    void documentChoice()
    {
        QWidget window;
        window.resize(1000, 600);
        HostControlBar bar(context(), &window);
        window.show();
        QList<QStringList> urls;
        QList<QString> types;
        EventDispatcher::addEventListener(EventDispatcher::stage(), AssetEvent::ASSET_EVENT, [&](UiEvent &e) {
            auto &asset = static_cast<AssetEvent &>(e);
            // A failing QCOMPARE returns from this lambda only, not from the test; the failure is
            // still recorded, and the lists below do not grow.
            QCOMPARE(asset.code(), AssetEvent::ASSET_PLAY);
            urls << asset.urls();
            types << asset.assetsType();
        });
        TestHttpServer server;
        QVERIFY(server.listen());
        server.answer("/api/assets/H", {200, "[]"});
        // The port is known only once the server listens, so the address is set here, before the
        // first tap.
        m_config->assetUrl = server.baseUrl() + "/api/assets/H";
        Asset single;
        single.url = QStringLiteral("http://lib/a.mp4");
        single.pageType = QStringLiteral("video/mp4");
        // Each tap opens a new modal list over the bar, asking for the library again; a cancel,
        // or a commit without a row, shares nothing.
        const QList<std::pair<bool, QVariant>> nothingShared = {{false, QVariant::fromValue(single)},
                                                                {true, QVariant()}};
        for (const auto &[commit, data] : nothingShared) {
            bar.onAssetTap();
            // The QPointer turns null when the pop-up is deleted, which is how the loop sees that
            // a closed list is really gone.
            QPointer<DocumentListPopup> popUp = bar.documentListPopup();
            QVERIFY(popUp && popUp->isOpen() && popUp->isModal());
            QCOMPARE(popUp->owner(), &bar);
            QCOMPARE(popUp->size(), window.size()); // the whole view on a phone
            // Waiting for the load before closing makes sure each pass has had its request
            // answered, which the count of two after the loop relies on.
            QTRY_VERIFY(popUp->isLoaded());
            popUp->close(commit, data);
            QTRY_VERIFY(!popUp);
            QVERIFY(bar.assetButton->isEnabled());
            QVERIFY(urls.isEmpty());
        }
        QCOMPARE(server.requests().size(), 2);
        // The list's commit with a record shares it.
        bar.onAssetTap();
        bar.documentListPopup()->close(true, QVariant::fromValue(single));
        QTRY_COMPARE(urls.size(), 1);
        QCOMPARE(urls.last(), QStringList{single.url});
        QCOMPARE(types.last(), single.pageType);
        QVERIFY(!bar.assetButton->isEnabled());
        // Sharing has disabled the button; this call makes it usable again for the checks further
        // down.
        bar.enbaleAssetControl();
        // A tablet's list takes 0.6 x 0.9 of the view.
        HostControlBar tabletBar(context(DeviceMetrics::TABLET), &window);
        tabletBar.onAssetTap();
        // From the 1000 x 600 window: 0.6 x 1000 = 600 wide and 0.9 x 600 = 540 high.
        QCOMPARE(tabletBar.documentListPopup()->size(), QSize(600, 540));
        tabletBar.documentListPopup()->close();
        // Making the tablet context changed the shared configuration, so the phone is put back
        // before the first bar is used again.
        m_config->setDeviceType(DeviceMetrics::PHONE);
        urls.clear();
        types.clear();
        // No address to show (a record without pages or URL): nothing raised, the button stays usable.
        Asset empty;
        // The record claims three pages but lists none: the count alone must not lead to a share.
        empty.numPages = 3;
        empty.pageType = QStringLiteral("image/png");
        bar.documentChosen(empty);
        QVERIFY(urls.isEmpty());
        QVERIFY(bar.assetButton->isEnabled());
        // Pages in order, with the first page's type.
        Asset paged;
        paged.numPages = 2;
        paged.pageType = QStringLiteral("application/pdf");
        paged.pages = {{QStringLiteral("image/jpeg"), QStringLiteral("http://lib/p1")},
                       {QStringLiteral("image/png"), QStringLiteral("http://lib/p2")}};
        bar.documentChosen(paged);
        QCOMPARE(urls.last(),
                 (QStringList{QStringLiteral("http://lib/p1"), QStringLiteral("http://lib/p2")}));
        // The record's own type is application/pdf, but what is shown are its page pictures, so
        // the first page's type wins.
        QCOMPARE(types.last(), QStringLiteral("image/jpeg"));
        // A hidden document button is left alone.
        bar.setEnableHostControl(false);
        bar.enbaleAssetControl();
        QVERIFY(!bar.assetButton->isEnabled());
    }

    void statesAndTermination()
    {
        // The scale factor is set before each bar is built. At factor 2 the phone and the tablet
        // still get different states, so the device type counts as well.
        ApplicationCache::setScaleFactor(1.5);
        QCOMPARE(HostControlBar(context()).currentState(), HostControlBar::STATE_PHONE480);
        ApplicationCache::setScaleFactor(2);
        QCOMPARE(HostControlBar(context()).currentState(), HostControlBar::STATE_PHONE);
        QCOMPARE(HostControlBar(context(DeviceMetrics::TABLET)).currentState(), HostControlBar::STATE_TABLET);
        // A phone host's terminate asks the quit chooser; a candidate leaves at once, calling nothing.
        HostControlBar phone(context());
        phone.onTerminateTap();
        QCOMPARE(m_heard, QList<QString>{PhoneHostQuitEvent::PHONE_HOST_QUIT_EVENT});
        QSignalSpy exits(MobileRuntime::instance(), &MobileRuntime::exitRequested);
        // This context turns the shared role into candidate, so the phone host's tap has to come
        // before it.
        HostControlBar candidate(context(DeviceMetrics::TABLET, AppConstants::ROLE_TYPE_CANDIDATE));
        candidate.onTerminateTap();
        QCOMPARE(exits.size(), 1);
        QVERIFY(m_calls.isEmpty());
    }

    void inviteCopiesExactlyTheLink()
    {
        QWidget window;
        window.resize(480, 800);
        auto *bar = new HostControlBar(context(), &window);
        bar->setGeometry(0, 0, 480, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // A known old text, so that a click that copies nothing cannot pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("old text"));

        for (bool candidate : {true, false}) {
            bar->onInviteTap();
            QPointer<InvitePopup> popUp = bar->invitePopup();
            QVERIFY(popUp && popUp->isOpen() && !popUp->isModal());
            if (candidate) {
                popUp->grab().save(screenshotFile("host_controls_invite", "phone", shotDir()));
                const QStringList clipped = LabelFit::faults(popUp);
                QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
            }
            QTest::mouseClick(candidate ? popUp->candidateLink() : popUp->audienceLink(), Qt::LeftButton);
            // The pop-up may already be deleted when this looks, so a null pointer counts as
            // closed too.
            QTRY_VERIFY(!popUp || !popUp->isOpen());
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            // Plain text must be the sole format, so that pasting gives the bare link everywhere.
            QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
            QCOMPARE(data->text(),
                     candidate
                         ? QStringLiteral("https://web.example/broadcasts/broadcast.aspx?token=cand-123")
                         : QStringLiteral("https://web.example/broadcasts/broadcast.aspx?token=aud-456"));
        }

        // The close picture closes without copying; so does the focus leaving the content.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        bar->onInviteTap();
        QPointer<InvitePopup> closed = bar->invitePopup();
        QTest::mouseClick(closed->closePicture(), Qt::LeftButton);
        QTRY_VERIFY(!closed || !closed->isOpen());
        bar->onInviteTap();
        QPointer<InvitePopup> left = bar->invitePopup();
        // The content must hold the focus first; otherwise moving it to the line edit would take
        // nothing away from the pop-up, and it would not close.
        QTRY_VERIFY(left->contentGroup()->hasFocus() || QApplication::focusWidget() == left->contentGroup());
        window.grab().save(screenshotFile("host_controls_bar", "phone", shotDir()));
        const QStringList clipped = LabelFit::faults(&window);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
        auto *elsewhere = new QLineEdit(&window);
        elsewhere->move(10, 700);
        elsewhere->show();
        elsewhere->setFocus();
        QTRY_VERIFY(!left || !left->isOpen());
        // Checked once for both ways of closing: either one copying a link would have replaced
        // this text.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(tst_HostControls)
#include "tst_host_controls.moc"
