/*
 * Drives the message pop-up and the two skins through real widgets on a shown window, checking
 * clicks, text fitting, card layout, styles, state fades and fonts. Before a test, init() renews
 * the shared configuration and event dispatcher and makes the host window, which cleanup() deletes
 * afterwards. Most tests take an open pop-up from openPopUp() and delete it themselves at their
 * end. Opening and closing fade over time, so their results are polled or awaited through the
 * closed signal, while direct effects are checked right after the call.
 */
#include <QtTest>

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/component/MobilePopUp.h"
#include "broadcaster/event/ConfirmEvent.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/MenuPopUpContainerSkin.h"
#include "broadcaster/skin/MobilePopUpSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/ui/EventDispatcher.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/PopUpEvent.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

// The message pop-up and the two pop-up skins.
class tst_MessagePopup : public QObject
{
    Q_OBJECT

private:
    QWidget *m_window = nullptr;

    // Returns while the opening fade may still be running, so a caller that needs full opacity has
    // to poll for it. The caller deletes the pop-up.
    MobilePopUp *openPopUp(const QString &message)
    {
        auto *popUp = new MobilePopUp;
        popUp->setMessage(message);
        // The box takes 80 % of the window's width and 20 % of its height, centred: (480 - 384) /
        // 2 = 48 and (800 - 160) / 2 = 320.
        popUp->setGeometry(48, 320, 384, 160);
        popUp->open(m_window, true);
        return popUp;
    }

    // A widget without an opacity effect is painted undimmed, so it counts as 1.0. Polling for 1.0
    // therefore succeeds whether a finished fade leaves its effect in place or removes it.
    static qreal opacityOf(QWidget *widget)
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(widget->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }

private slots:
    void init()
    {
        ApplicationCache::resetForTest();
        ApplicationCache::setConfiguration(new BroadcasterConfig);
        EventDispatcher::resetForTest();
        // The duration has to stay above zero: tests click again, or look at the chrome, between
        // the start of a close and its end.
        PopUpContainer::setFadeDurationForTest(40);
        m_window = new QWidget;
        m_window->resize(480, 800);
        // A widget counts as visible only when its ancestors are shown too, and the tests ask
        // isVisible() of the buttons.
        m_window->show();
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // Both listeners append to one list, so the list records which event came first. They capture
    // it by reference, which holds because the pop-up is deleted before the list goes out of
    // scope.
    void okRaisesConfirmBeforeTheCloseNotification()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("Do you want to exit?"));
        popUp->setIncludeCancel(true);
        QStringList order;
        EventDispatcher::addEventListener(popUp, ConfirmEvent::CONFIRM, [&](UiEvent &e) {
            // QVERIFY returns from the lambda only, not from the test. If it fails, "confirm" is
            // not recorded and the comparison after the click fails as well.
            QVERIFY(!e.bubbles());
            order << QStringLiteral("confirm");
        });
        EventDispatcher::addEventListener(popUp, PopUpEvent::CLOSE,
                                          [&](UiEvent &) { order << QStringLiteral("close"); });
        popUp->okButton()->click();
        // "confirm" comes at once, while the closing fade is still to run.
        QCOMPARE(order, QStringList{QStringLiteral("confirm")});
        popUp->okButton()->click(); // a second press while closing raises nothing more
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
        QCOMPARE(order, (QStringList{QStringLiteral("confirm"), QStringLiteral("close")}));
        QVERIFY(!popUp->isVisible());
        delete popUp;
    }

    void cancelOnlyCloses()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("Do you want to exit?"));
        popUp->setIncludeCancel(true);
        int confirms = 0;
        // The first argument of closed is false when the pop-up was cancelled; the last comparison
        // reads it from the recorded signal.
        QSignalSpy closed(popUp, &PopUpContainer::closed);
        EventDispatcher::addEventListener(popUp, ConfirmEvent::CONFIRM, [&](UiEvent &) { ++confirms; });
        popUp->cancelButton()->click();
        // wait() needs an emission that comes after it is called. It works here because closing
        // ends with the fade and not inside click().
        QVERIFY(closed.wait(10000));
        QCOMPARE(confirms, 0);
        QCOMPARE(closed.first().at(0).toBool(), false);
        delete popUp;
    }

    // Without Cancel the OK button has the row to itself; with Cancel the two share it. The notice
    // comes only when the flag really changes, so three setter calls give two notices.
    void cancelButtonFollowsIncludeCancel()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("Question"));
        QSignalSpy changed(popUp, &MobilePopUp::includeCancelChanged);
        QVERIFY(!popUp->cancelButton()->isVisible());
        // Taken while Cancel is still hidden, as the reference for the narrower button later on.
        const int fullWidth = popUp->okButton()->width();
        popUp->setIncludeCancel(false); // no change, no notice
        QCOMPARE(changed.count(), 0);
        popUp->setIncludeCancel(true);
        QCOMPARE(changed.count(), 1);
        // No event loop runs between the setter and these checks, so a layout put off to a later
        // event would fail them.
        QVERIFY(popUp->cancelButton()->isVisible());
        // The 10 pixels leave room for gaps and margins: in a parent 300 wide, OK may measure from
        // 140 to 160.
        QVERIFY(qAbs(popUp->okButton()->width() - popUp->okButton()->parentWidget()->width() / 2) <= 10);
        QVERIFY(popUp->okButton()->width() < fullWidth);
        // geometry() is relative to the parent widget, so two such rectangles can be compared only
        // between siblings.
        QVERIFY(!popUp->okButton()->geometry().intersects(popUp->cancelButton()->geometry()));
        popUp->setIncludeCancel(false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!popUp->cancelButton()->isVisible());
        delete popUp;
    }

    // With Qt::PlainText a QLabel shows tags and entities as typed, so the markup has to come back
    // unchanged, "&amp;" included, and no link can be clicked.
    void messageIsPlainText()
    {
        MobilePopUp popUp;
        QCOMPARE(popUp.message(), QStringLiteral("Popup message is in here"));
        QSignalSpy changed(&popUp, &MobilePopUp::messageChanged);
        const QString markup = QStringLiteral("<b>bold</b> <a href=\"x\">link</a> &amp;");
        popUp.setMessage(markup);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(popUp.messageLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(popUp.messageLabel()->text(), markup);
        QVERIFY(!popUp.messageLabel()->openExternalLinks());
    }

    // message() keeps the full text while the label holds a version cut to the box. The words add
    // up to 25890 characters, of which fewer than 400 may remain, ending in U+2026.
    void longMessageEndsInAnEllipsis()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("short"));
        QString page;
        for (int i = 0; i < 3000; ++i)
            page += QStringLiteral("word%1 ").arg(i);
        popUp->setMessage(page);
        QCOMPARE(popUp->message(), page);
        const QString shown = popUp->messageLabel()->text();
        QVERIFY(shown.endsWith(QChar(0x2026)));
        QVERIFY(shown.startsWith(QStringLiteral("word0 word1")));
        QVERIFY(shown.size() < 400);
        // Fitting starts again from the new message, so nothing of the earlier cut, such as the
        // ellipsis, may stay behind.
        popUp->setMessage(QStringLiteral("fits"));
        QCOMPARE(popUp->messageLabel()->text(), QStringLiteral("fits"));
        delete popUp;
    }

    // OK and Cancel wear the app's caption-button skins, OK blue and Cancel light grey.
    void buttonsWearTheAppsSkins()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("Do you want to exit?"));
        popUp->setIncludeCancel(true);
        QVERIFY(qobject_cast<ButtonSimpleBlueSkin *>(popUp->okButton()->skin()));
        auto *cancel = qobject_cast<SimpleButtonColorSkin *>(popUp->cancelButton()->skin());
        // The second cast rules out the blue skin, which would also pass the first cast if it
        // derives from the colour skin.
        QVERIFY(cancel && !qobject_cast<ButtonSimpleBlueSkin *>(cancel));
        QCOMPARE(cancel->colorString(), QStringLiteral("0xdfe5ea"));
        QCOMPARE(popUp->okButton()->label(), QStringLiteral("OK"));
        QCOMPARE(popUp->cancelButton()->label(), QStringLiteral("Cancel"));
        delete popUp;
    }

    // The card is as tall as its message needs: a short message in a tall box leaves no empty band
    // above the text, and its text and buttons use the app's fonts at the scaled sizes.
    void cardFitsItsMessage()
    {
        // Set before the pop-up is built, so that sizes read during construction see it too. The
        // 27 pixels expected below are 18 * 1.5.
        ApplicationCache::setScaleFactor(1.5);
        auto *popUp = new MobilePopUp;
        popUp->setMessage(QStringLiteral("Do you want to exit?"));
        popUp->setGeometry(0, 0, 384, 400);
        popUp->open(m_window, true);
        popUp->setIncludeCancel(true);
        QLabel *text = popUp->messageLabel();
        QCOMPARE(text->font().pixelSize(), 27);
        // QFontInfo tells the family really used, not the one asked for. Both sides go through the
        // same substitution, so the check does not name an installed font.
        QCOMPARE(QFontInfo(text->font()).family(),
                 QFontInfo(AppFonts::font(AppFonts::HELVETICA_NEUE_LIGHT, 27)).family());
        QCOMPARE(QFontInfo(popUp->okButton()->font()).family(),
                 QFontInfo(AppFonts::font(AppFonts::HELVETICA_NEUE_BOLD, 27)).family());
        // The label and the button may have different parents, so both are mapped into the
        // pop-up's coordinates before they are compared.
        const QRect label(text->mapTo(popUp, QPoint()), text->size());
        const QRect ok(popUp->okButton()->mapTo(popUp, QPoint()), popUp->okButton()->size());
        // One line of text over the buttons, the pair centred in the box.
        QVERIFY(label.height() <= qMax(text->fontMetrics().height(), 57));
        QVERIFY(ok.top() - label.bottom() < 30);
        // Compares the space above the text with the space below the buttons. In the 400 high box,
        // a label top of 140 and an OK bottom of 255 would give |140 - 145| = 5.
        QVERIFY(qAbs(label.top() - (popUp->height() - ok.bottom())) < 30);
        // A second line makes the card taller, the box permitting.
        popUp->setMessage(QStringLiteral("Cannot login! The web service did not answer; try again later"));
        // The earlier rectangle is a copy and keeps the one-line position. As the card stays
        // centred, growing taller also moves its top edge up, hence the smaller top.
        const QRect twoLines(text->mapTo(popUp, QPoint()), text->size());
        QVERIFY(twoLines.height() > label.height());
        QVERIFY(twoLines.top() < label.top());
        delete popUp;
    }

    // The colour style decides whether the background part is shown at all, and the alpha style
    // only how opaque its fill is. The two are independent: a colour with the default alpha of 0.0
    // gives a part that is shown but cannot be seen.
    void skinBackgroundFollowsTheStyles()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("m"));
        auto *skin = qobject_cast<MobilePopUpSkin *>(popUp->skin());
        QVERIFY(skin);
        QCOMPARE(popUp->style(QStringLiteral("backgroundAlpha")).toDouble(), 0.0);
        QWidget *background = skin->part(QStringLiteral("background"));
        QWidget *chrome = skin->part(QStringLiteral("chrome"));
        QVERIFY(background && chrome && skin->part(QStringLiteral("contentGroup")));
        // Everything lies inside the chrome.
        QVERIFY(chrome->isAncestorOf(background));
        QVERIFY(chrome->isAncestorOf(skin->part(QStringLiteral("contentGroup"))));
        QVERIFY(chrome->isAncestorOf(popUp->okButton()));
        // isVisibleTo() leaves the pop-up's own visibility out, so it reports just whether the
        // skin has hidden the part.
        QVERIFY(!background->isVisibleTo(popUp));

        popUp->setStyle(QStringLiteral("backgroundColor"), QColor(0x10, 0x20, 0x30));
        QVERIFY(background->isVisibleTo(popUp));
        QCOMPARE(skin->bgFill().alphaF(), 0.0); // shown, yet fully transparent
        popUp->setStyle(QStringLiteral("backgroundAlpha"), 0.5);
        // rgb() ignores the colour's alpha, which is why the alpha is compared on its own.
        QCOMPARE(skin->bgFill().rgb(), QColor(0x10, 0x20, 0x30).rgb());
        // QColor stores channels as integers, so 0.5 is not kept exactly; at 8 bits it would be
        // 128 / 255 = 0.502, still within the tolerance.
        QVERIFY(qAbs(skin->bgFill().alphaF() - 0.5) < 0.01);
        // A plain number is read as 0xRRGGBB. Text that names no colour counts as having none and
        // hides the background again.
        popUp->setStyle(QStringLiteral("backgroundColor"), 0xFF0000);
        QCOMPARE(skin->bgFill().rgb(), QColor(Qt::red).rgb());
        popUp->setStyle(QStringLiteral("backgroundColor"), QStringLiteral("not a colour"));
        QVERIFY(!background->isVisibleTo(popUp));
        delete popUp;
    }

    // skinState() changes together with the call, while the opacity follows through a fade, so the
    // first is compared at once and the second is polled.
    void statesFadeDimAndHide()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("m"));
        QWidget *chrome = popUp->skin()->part(QStringLiteral("chrome"));
        QTRY_COMPARE_WITH_TIMEOUT(popUp->skin()->currentState(), QStringLiteral("normal"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(popUp), 1.0, 10000);
        popUp->setEnabled(false);
        QCOMPARE(popUp->skinState(), QStringLiteral("disabled"));
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(popUp), 0.5, 10000);
        QVERIFY(chrome->isVisibleTo(popUp));

        QSignalSpy closed(popUp, &PopUpContainer::closed);
        popUp->close();
        QCOMPARE(popUp->skinState(), QStringLiteral("disabledAndClosed"));
        // The chrome stays while it fades out, then goes.
        QVERIFY(chrome->isVisibleTo(popUp));
        QVERIFY(closed.wait(10000));
        QVERIFY(!chrome->isVisibleTo(popUp));

        // A closed pop-up can be opened again: its chrome must be back at once, before the fade-in
        // has brought the opacity to 1.0.
        popUp->setEnabled(true);
        popUp->open(m_window);
        QVERIFY(chrome->isVisibleTo(popUp));
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(popUp), 1.0, 10000);
        delete popUp;
    }

    void replacingTheSkinKeepsTheContent()
    {
        MobilePopUp *popUp = openPopUp(QStringLiteral("kept"));
        SkinnableButton *ok = popUp->okButton();
        // The buttons and the label belong to the pop-up and not to the skin, so the same OK
        // button must turn up inside the new skin's content group.
        popUp->setSkin(new MobilePopUpSkin);
        QCoreApplication::processEvents();
        QWidget *group = popUp->skin()->part(QStringLiteral("contentGroup"));
        QVERIFY(group->isAncestorOf(ok));
        QCOMPARE(popUp->messageLabel()->text(), QStringLiteral("kept"));
        delete popUp;
    }

    // The second column is the family that QFontInfo must report. Those fonts have to be available
    // to the process, otherwise a substitute is reported and the row fails.
    void appFontsResolveToInstalledFonts_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("bold");
        QTest::newRow("light") << AppFonts::HELVETICA_NEUE_LIGHT << "Lato Light" << false;
        QTest::newRow("bold") << AppFonts::HELVETICA_NEUE_BOLD << "Lato Heavy" << true;
        QTest::newRow("condensed") << AppFonts::OSWALD_BOLD << "DejaVu Sans Condensed" << true;
        QTest::newRow("blackletter") << AppFonts::BASTARDUS << "Blankenburg_UNZ1A" << false;
    }

    void appFontsResolveToInstalledFonts()
    {
        QFETCH(QString, family);
        QFETCH(QString, installed);
        QFETCH(bool, bold);
        AppFonts::registerFamilies();
        const QFontInfo info(AppFonts::font(family, 18));
        QCOMPARE(info.family(), installed);
        // Any weight from QFont::Bold upwards counts as bold, so a heavier face passes as well.
        QCOMPARE(info.weight() >= QFont::Bold, bold);
        QCOMPARE(info.pixelSize(), 18);
    }

    void menuSkinDrawsNothingOfItsOwn()
    {
        // The menu lives on the stack and is destroyed when the test returns, before cleanup()
        // deletes the window it was opened on.
        PopUpContainer menu;
        menu.setSkin(new MenuPopUpContainerSkin);
        // A fully opaque red is set so that a background drawn by this skin would be plain to see
        // in the grabbed image.
        menu.setStyle(QStringLiteral("backgroundColor"), QColor(Qt::red));
        menu.setStyle(QStringLiteral("backgroundAlpha"), 1.0);
        auto *content = new QWidget;
        menu.setContent(content);
        menu.setGeometry(0, 530, 480, 270);
        QCOMPARE(menu.skin()->partNames(),
                 (QStringList{QStringLiteral("chrome"), QStringLiteral("contentGroup")}));
        QVERIFY(menu.skin()->part(QStringLiteral("chrome"))->isAncestorOf(content));
        QCOMPARE(menu.skin()->stateOpacity(QStringLiteral("disabled")), 0.5);

        menu.open(m_window, false);
        QTRY_COMPARE_WITH_TIMEOUT(menu.skin()->currentState(), QStringLiteral("normal"), 10000);
        // The image is taken only at full opacity. During the fade a red background would be
        // blended, differ from pure red and slip through the pixel check.
        QTRY_COMPARE_WITH_TIMEOUT(opacityOf(&menu), 1.0, 10000);
        const QImage image = menu.grab().toImage();
        // Nothing of the skin's own: the red style never shows.
        QVERIFY(image.pixelColor(image.width() / 2, image.height() / 2) != QColor(Qt::red));
        QSignalSpy closed(&menu, &PopUpContainer::closed);
        menu.close();
        QVERIFY(closed.wait(10000));
        QVERIFY(!menu.skin()->part(QStringLiteral("chrome"))->isVisibleTo(&menu));
    }
};

// Widgets need the QApplication that QTEST_MAIN creates. The moc file is included after it because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_MessagePopup)
#include "tst_message_popup.moc"
