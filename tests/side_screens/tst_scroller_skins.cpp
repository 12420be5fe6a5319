#include <QtTest>

#include "broadcaster/skin/asset/AssetScrollBarDownButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollBarSkinBase.h"
#include "broadcaster/skin/asset/AssetScrollBarUpButtonSkin.h"
#include "broadcaster/skin/asset/AssetScrollerSkin.h"
#include "broadcaster/skin/asset/AssetVScrollBarThumbSkin.h"
#include "broadcaster/skin/asset/AssetVScrollBarTrackSkin.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiClock.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBrowser>

// The app's scroll bars: made hidden, shown while the content scrolls and faded out after, the
// bar states, the part skins' state changes, the fixed thumb and the focus outline.
class tst_ScrollerSkins : public QObject
{
    Q_OBJECT

    // A text of 200 lines in a 200 x 300 window, with the app's scroll bars.
    struct Fixture
    {
        QTextBrowser text;
        Scroller *scroller;
        explicit Fixture(int lines = 200, bool show = true)
        {
            QStringList all;
            for (int i = 0; i < lines; ++i)
                all << QStringLiteral("line %1").arg(i);
            text.setPlainText(all.join('\n'));
            text.resize(200, 300);
            scroller = AssetScrollerSkin::dress(&text);
            if (show)
                shown();
        }
        void shown()
        {
            text.show();
            QCoreApplication::processEvents();
            // A pointer that happens to be over the window has shown the bars: let them go.
            UiClock::advanceForTest(5000);
        }
        ScrollBar *bar() const { return scroller->verticalScrollBar(); }
    };
    static QImage look(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    static SkinnableButton *partButton(Skin *make, QWidget *parent)
    {
        auto *b = new SkinnableButton(SkinnableButton::Kind::PushButton, parent);
        b->setSkin(make);
        b->setGeometry(0, 0, 15, 30);
        return b;
    }

private slots:
    void initTestCase()
    {
        Skin::setDefaultFadeDuration(0);
        UiClock::setManualForTest(true);
    }

    // Made hidden, overflow or not; a scroll shows only the bar with something to scroll, and
    // after the rest the bars fade out and hide.
    void barsShowWhileScrolling()
    {
        Scroller::setFadeTimingForTest(1000, 300);
        Fixture f(200, false);
        QVERIFY(f.bar() && f.scroller->horizontalScrollBar());
        QVERIFY(f.bar()->isHidden());
        QVERIFY(f.scroller->horizontalScrollBar()->isHidden());
        f.shown();
        QVERIFY(f.bar()->isHidden());
        QCOMPARE(f.text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(f.bar()->fixedThumbSize());
        QVERIFY(f.bar()->maximum() > 0);

        f.text.verticalScrollBar()->setValue(40);
        QVERIFY(f.scroller->isVisible() && f.bar()->isVisible());
        QVERIFY(f.scroller->horizontalScrollBar()->isHidden());
        QCOMPARE(f.bar()->value(), 40);
        // Along the right edge of the viewport, inside the frame.
        const QRect vp = f.text.viewport()->geometry();
        QCOMPARE(f.scroller->geometry(), vp);
        QCOMPARE(f.bar()->geometry(), QRect(vp.width() - 15, 0, 15, vp.height()));
        // The content keeps the pointer outside the bar.
        QCOMPARE(f.text.childAt(20, 20), f.text.viewport());
        UiClock::advanceForTest(999);
        QCOMPARE(f.scroller->barAlpha(), 1.0);
        UiClock::advanceForTest(150);
        QVERIFY(f.scroller->barAlpha() < 1 && f.scroller->barAlpha() > 0);
        UiClock::advanceForTest(400);
        QVERIFY(!f.scroller->isVisible());
        QVERIFY(f.bar()->isHidden());
        // The pointer coming over the content shows them again; resting on the bar keeps them.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(f.text.viewport(), &enter);
        QVERIFY(f.bar()->isVisible());
        QCoreApplication::sendEvent(f.bar(), &enter);
        UiClock::advanceForTest(3000);
        QVERIFY(f.bar()->isVisible());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f.bar(), &leave);
        UiClock::advanceForTest(3000);
        QVERIFY(f.bar()->isHidden());

        // A short text has nothing to scroll: nothing shows.
        Fixture shortText(2);
        shortText.scroller->flashScrollBars();
        QVERIFY(!shortText.scroller->isVisible());
        QCOMPARE(shortText.bar()->skinState(), ScrollBar::STATE_INACTIVE);
    }

    // The bar moves the text: arrows by a step, the track by a page.
    void barScrollsTheContent()
    {
        Fixture f;
        f.scroller->setBarsPinned(true);
        auto *skin = qobject_cast<AssetScrollBarSkinBase *>(f.bar()->skin());
        QVERIFY(skin);
        QTest::mouseClick(skin->incrementButton(), Qt::LeftButton);
        QCOMPARE(f.text.verticalScrollBar()->value(), f.text.verticalScrollBar()->singleStep());
        const QRect thumb = skin->thumb()->geometry();
        QTest::mouseClick(skin->track(), Qt::LeftButton, {},
                          skin->track()->mapFrom(f.bar(), QPoint(7, thumb.bottom() + 20)));
        QCOMPARE(f.text.verticalScrollBar()->value(),
                 f.text.verticalScrollBar()->singleStep() + f.text.verticalScrollBar()->pageStep());
        QVERIFY(skin->thumb()->y() > thumb.y());
        QCOMPARE(skin->thumb()->height(), AssetVScrollBarThumbSkin::THUMB_LENGTH);
        // The thumb keeps its length however long the content.
        f.text.append(QString("more\n").repeated(400));
        QCoreApplication::processEvents();
        QCOMPARE(skin->thumb()->height(), AssetVScrollBarThumbSkin::THUMB_LENGTH);
    }

    void barStates_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("content");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("thumb");
        QTest::newRow("normal") << true << true << "normal" << true;
        QTest::newRow("disabled") << false << true << "disabled" << true;
        QTest::newRow("inactive") << true << false << "inactive" << false;
    }
    // "disabled" only dims; "inactive" dims, hides the thumb and the arrows ignore taps.
    void barStates()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, content);
        QFETCH(QString, state);
        QFETCH(bool, thumb);
        QWidget window;
        window.resize(40, 200);
        ScrollBar *bar = AssetScrollerSkin().verticalScrollBarFactory()(&window);
        QVERIFY(bar->isHidden());
        QCOMPARE(bar->minimumSize(), QSize(15, 35));
        bar->setGeometry(0, 0, 15, 200);
        bar->setRange(0, content ? 100 : 0);
        bar->setEnabled(enabled);
        bar->show();
        window.show();
        QCoreApplication::processEvents();
        auto *skin = qobject_cast<AssetScrollBarSkinBase *>(bar->skin());
        QCOMPARE(bar->skinState(), state);
        QCOMPARE(skin->alpha(), state == QLatin1String("normal") ? 1.0 : 0.5);
        QCOMPARE(!skin->thumb()->isHidden(), thumb);
        QTest::mouseClick(skin->incrementButton(), Qt::LeftButton);
        QCOMPARE(bar->value(), enabled && content ? 1 : 0);
    }

    // The thumb and the arrows change stops and fills by state; "disabled" looks as "up" and the
    // track looks the same in every state.
    void partSkinStates()
    {
        QWidget window;
        window.resize(100, 100);
        window.show();
        auto *thumbSkin = new AssetVScrollBarThumbSkin;
        SkinnableButton *thumb = partButton(thumbSkin, &window);
        thumb->setSkinState("over");
        QCOMPARE(thumbSkin->gradientStop(1).color, QColor(0xc7, 0xc7, 0xc7));
        QCOMPARE(thumbSkin->gradientStop(2).color, QColor(0xb2, 0xb2, 0xb2));
        QCOMPARE(thumbSkin->gradientStop(3).alpha, 0.55);
        QCOMPARE(thumbSkin->gradientStop(4).alpha, 0.121);
        QCOMPARE(thumbSkin->solidFill(2).alpha, 0.33);
        thumb->setSkinState("down");
        QCOMPARE(thumbSkin->gradientStop(1).color, QColor(0xbb, 0xbb, 0xbb));
        QCOMPARE(thumbSkin->gradientStop(2).color, QColor(0x8b, 0x8b, 0x8b));
        QCOMPARE(thumbSkin->gradientStop(4).alpha, 0.0264);

        auto *arrowSkin = new AssetScrollBarDownButtonSkin;
        SkinnableButton *arrow = partButton(arrowSkin, &window);
        arrow->setSkinState("down");
        QCOMPARE(arrowSkin->solidFill(1).color, QColor(0xde, 0xeb, 0xff));
        QCOMPARE(arrowSkin->gradientStop(1).color, QColor(0xd6, 0xd6, 0xd6));
        QCOMPARE(arrowSkin->gradientStop(2).alpha, 1.0);
        QCOMPARE(arrowSkin->solidFill(2).alpha, 0.22);
        arrow->setSkinState("over");
        QCOMPARE(arrowSkin->gradientStop(2).color, QColor(0x9f, 0xa0, 0xa1));
        QCOMPARE(arrowSkin->solidFill(1).color, QColor(0xff, 0xff, 0xff));

        SkinnableButton *track = partButton(new AssetVScrollBarTrackSkin, &window);
        for (SkinnableButton *b : {thumb, arrow, track}) {
            b->setSkinState("up");
            const QImage up = look(b);
            b->setSkinState("disabled");
            QCOMPARE(look(b), up);
            QCOMPARE(b->skin()->alpha(), 1.0);
        }
        for (const char *s : {"over", "down"}) {
            const QImage up = look(track);
            track->setSkinState(s);
            QCOMPARE(look(track), up);
        }
    }

    // The arrow keeps its colours under the chrome tint and takes the symbol colour.
    void arrowColours()
    {
        QWidget window;
        window.resize(100, 100);
        window.show();
        auto *skin = new AssetScrollBarUpButtonSkin;
        SkinnableButton *arrow = partButton(skin, &window);
        arrow->resize(30, 30);
        const QColor arrowBefore = look(arrow).pixelColor(15, 15);
        const QColor faceBefore = look(arrow).pixelColor(4, 24);
        arrow->setStyle("chromeColor", 0x3366CCu);
        QCOMPARE(look(arrow).pixelColor(15, 15), arrowBefore);
        QVERIFY(look(arrow).pixelColor(4, 24) != faceBefore);
        arrow->setStyle("symbolColor", 0xFF0000u);
        QCOMPARE(skin->arrowFill1(), QColor(Qt::red));
        QCOMPARE(skin->arrowFill2(), QColor(Qt::red));
        QCOMPARE(look(arrow).pixelColor(15, 15), QColor(Qt::red));
    }

    // The outline captured for the focus highlight is the container's whole rectangle.
    void focusOutlineCoversTheContainer()
    {
        Fixture f;
        const QImage outline = f.scroller->captureOutline();
        QCOMPARE(outline.size(), f.text.viewport()->size());
        for (const QPoint p :
             {QPoint(0, 0), QPoint(100, 150), QPoint(outline.width() - 1, outline.height() - 1)})
            QCOMPARE(outline.pixelColor(p), QColor(Qt::black));
        // Nothing of it stays once captured.
        auto *skin = qobject_cast<AssetScrollerSkin *>(f.scroller->skin());
        QVERIFY(!skin->isCapturing());
        QImage after(10, 10, QImage::Format_ARGB32_Premultiplied);
        after.fill(Qt::transparent);
        QPainter p(&after);
        skin->paint(p, after.rect());
        p.end();
        QCOMPARE(after.pixelColor(5, 5).alpha(), 0);
    }
};

QTEST_MAIN(tst_ScrollerSkins)
#include "tst_scroller_skins.moc"
