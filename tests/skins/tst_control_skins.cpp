/*
 * Puts skins on controls, drives the controls by mouse, style or enabled state, and compares
 * rendered pixels, state names and skin parts with expected values. Pixels are mainly read through
 * the helpers of SkinTestSupport.h, which render the window over white, so a skin at half opacity
 * shows as its colour averaged with white. init() sets the default fade to zero before each run,
 * which lets a pixel be read straight after the event that changes it. Several tests share
 * Fixture, while the others build their own window, image or bar.
 */
#include <QtTest>

#include "SkinTestSupport.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/component/MeetingList.h"
#include "broadcaster/component/VideoWindow.h"
#include "broadcaster/skin/ButtonBackSkin.h"
#include "broadcaster/skin/ButtonSimpleBlueSkin.h"
#include "broadcaster/skin/ButtonSimpleGreenSkin.h"
#include "broadcaster/skin/ButtonSimpleRedSkin.h"
#include "broadcaster/skin/ButtonSlideshowControlsSkin.h"
#include "broadcaster/skin/ButtonSubmitSkin.h"
#include "broadcaster/skin/ButtonWithIconSkin.h"
#include "broadcaster/skin/ComboBoxToggleButtonSkin.h"
#include "broadcaster/skin/CustomActionBarSkin.h"
#include "broadcaster/skin/CustomBorderSkin.h"
#include "broadcaster/skin/CustomListSkin.h"
#include "broadcaster/skin/LoginButtonSkin.h"
#include "broadcaster/skin/SelectedTabSkin.h"
#include "broadcaster/skin/SimpleButtonColorSkin.h"
#include "broadcaster/skin/TabSkin.h"
#include "broadcaster/skin/TransparentLinkButtonSkin.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/SkinnableList.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/UiClock.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringListModel>

// Qt Test keeps data columns as meta-type values, so the function type has to be declared before
// addColumn() and QFETCH use it. The macro specialises a Qt template and must stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(std::function<ButtonSkinBase *()>)

namespace {
using SkinMaker = std::function<ButtonSkinBase *()>;

// Reads the colour from the label's palette instead of from pixels, because antialiased glyphs
// seldom hold the pure colour. A skin without a labelDisplay label gives an invalid QColor, which
// equals no valid colour, so the caller's comparison fails. The button must already have a skin.
QColor captionColour(SkinnableButton &b)
{
    auto *l = qobject_cast<QLabel *>(b.skin()->part(QStringLiteral("labelDisplay")));
    return l ? l->palette().color(QPalette::WindowText) : QColor();
}

// A button in a white window, at a size with room for a caption.
struct Fixture
{
    // Owns the button as its Qt parent, so destroying the fixture destroys both and the raw
    // pointer below needs no delete.
    QWidget window;
    SkinnableButton *button;
    // Shows the window last: children that exist before their parent is shown appear with it,
    // while a child added to a visible window stays hidden until shown itself.
    explicit Fixture(ButtonSkinBase *skin, SkinnableButton::Kind kind = SkinnableButton::Kind::PushButton)
    {
        makeWhite(window);
        window.resize(220, 60);
        button = new SkinnableButton(kind, &window);
        button->setSkin(skin);
        button->setGeometry(0, 0, 200, 48);
        window.show();
    }
};
} // namespace

// Apart from init() and cleanup(), each private slot is a test or its table: a slot ending in
// _data fills the rows for the slot of the same name, which then runs once per row.
class tst_ControlSkins : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Without a fade a new state has its final opacity at once; otherwise a pixel read right
        // after setEnabled(false) could show a value between 1.0 and 0.5.
        Skin::setDefaultFadeDuration(0);
        UiClock::setManualForTest(true);
    }
    // Qt Test calls this after a failed test too, so the manual clock does not stay on. The fade
    // duration is left at 0, as init() sets it again anyway.
    void cleanup() { UiClock::setManualForTest(false); }

    void flatColourButtons_data()
    {
        // A maker instead of a skin object, so that each run builds its own skin and filling the
        // table creates no widgets.
        QTest::addColumn<SkinMaker>("make");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<bool>("whiteCaption");
        // Governs only the layout check at the end of the test: the iconDisplay part is expected
        // in every row, also where this is false.
        QTest::addColumn<bool>("withIcon");
        QTest::newRow("white") << SkinMaker([] { return new SimpleButtonColorSkin; }) << QColor(0xffffff)
                               << false << false;
        QTest::newRow("blue") << SkinMaker([] { return new ButtonSimpleBlueSkin; }) << QColor(0x345371)
                              << false << false;
        QTest::newRow("green") << SkinMaker([] { return new ButtonSimpleGreenSkin; }) << QColor(0x9eb46d)
                               << false << false;
        QTest::newRow("red") << SkinMaker([] { return new ButtonSimpleRedSkin; }) << QColor(0x944343) << false
                             << false;
        QTest::newRow("with icon") << SkinMaker([] { return new ButtonWithIconSkin; }) << QColor(0xffffff)
                                   << false << true;
        QTest::newRow("submit") << SkinMaker([] { return new ButtonSubmitSkin; }) << QColor(0x6fb753) << true
                                << true;
        QTest::newRow("back") << SkinMaker([] { return new ButtonBackSkin; }) << QColor(0x345371) << true
                              << true;
    }
    // Takes one button through press, disabling and tint, undoing each step before the next so
    // that every comparison starts from the plain fill, and recolours it last.
    void flatColourButtons()
    {
        QFETCH(SkinMaker, make);
        QFETCH(QColor, fill);
        QFETCH(bool, whiteCaption);
        QFETCH(bool, withIcon);
        Fixture f(make());
        SkinnableButton &b = *f.button;
        b.setLabel(QStringLiteral("Send"));
        b.setIcon(AssetConstants::ICON_SUBMIT());
        // Neither white nor a fill from the table, so the caption check can tell whether the skin
        // took the style or kept its own white.
        b.setStyle(QStringLiteral("color"), QColor(0x10, 0x20, 0x30));
        Skin *skin = b.skin();
        QVERIFY(skin->isTintEnabled());
        QCOMPARE(b.skin()->part(QStringLiteral("iconDisplay")) != nullptr, true);
        QCOMPARE(captionColour(b), whiteCaption ? QColor(Qt::white) : QColor(0x10, 0x20, 0x30));
        QCOMPARE(skin->states(), Skin::pushButtonStates());

        // Six pixels from the left at half of the 48 pixel height, clear of the rounded corners
        // and close enough to the edge to miss the centred contents.
        const QPoint inFill(6, 24);
        QCOMPARE(pixelOf(&b, inFill), fill);
        // Pressing changes nothing.
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
        // Proves that the press reached the skin; without this, an unchanged pixel would also pass
        // if the event had been lost.
        QCOMPARE(skin->currentState(), QStringLiteral("down"));
        QCOMPARE(pixelOf(&b, inFill), fill);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 20));
        // Disabled: the whole button at half opacity, caption included.
        b.setEnabled(false);
        QCOMPARE(skin->stateOpacity(QStringLiteral("disabled")), 0.5);
        // Compared with a tolerance because the painter may round the blend differently from
        // halfOverWhite(). For 0x345371 the expected colour is (153, 169, 184), the red coming
        // from (52 + 255) / 2.
        QVERIFY2(near(pixelOf(&b, inFill), halfOverWhite(fill)), qPrintable(pixelOf(&b, inFill).name()));
        // Back to full opacity, since the comparisons that follow are exact.
        b.setEnabled(true);

        // The chrome colour tints the fill, not the caption; back at 0xCCCCCC the tint is gone.
        b.setStyle(QStringLiteral("chromeColor"), 0xCCCC00);
        // Each chrome channel shifts the fill by its distance from 0xCC, which is 204. In 0xCCCC00
        // red and green are neutral and blue is 204 lower, so white becomes (255, 255, 51), while
        // 0x345371, with blue 113, is clamped to blue 0.
        QCOMPARE(pixelOf(&b, inFill), QColor(fill.red(), fill.green(), qMax(0, fill.blue() - 204)));
        QCOMPARE(captionColour(b), whiteCaption ? QColor(Qt::white) : QColor(0x10, 0x20, 0x30));
        b.setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
        QCOMPARE(pixelOf(&b, inFill), fill);

        // A new colour repaints the fill at once.
        const QColor other(0x12, 0x34, 0x56);
        // setColorString() is reached through two classes, so the cast picks the branch. The
        // static_cast in the other branch is unchecked: a skin added to the table must derive from
        // one of these two.
        if (auto *s = qobject_cast<SimpleButtonColorSkin *>(skin))
            s->setColorString(QStringLiteral("0x123456"));
        else
            static_cast<ButtonWithIconSkin *>(skin)->setColorString(QStringLiteral("0x123456"));
        QCOMPARE(pixelOf(&b, inFill), other);
        if (withIcon) {
            auto *icon = qobject_cast<QLabel *>(skin->part(QStringLiteral("iconDisplay")));
            auto *label = qobject_cast<QLabel *>(skin->part(QStringLiteral("labelDisplay")));
            QVERIFY(icon->isVisible());
            // QRect::right() is the last column inside the rectangle, so the icon may reach the
            // label's first column but go no further. Both rectangles are relative to their
            // parent, so the comparison has a meaning only while the two parts share one.
            QVERIFY(icon->geometry().right() < label->geometry().left() + 1);
        }
    }

    void cornerRadiusIsRemembered_data()
    {
        QTest::addColumn<SkinMaker>("make");
        QTest::newRow("simple") << SkinMaker([] { return new ButtonSimpleRedSkin; });
        QTest::newRow("with icon") << SkinMaker([] { return new ButtonBackSkin; });
        QTest::newRow("slide show") << SkinMaker([] { return new ButtonSlideshowControlsSkin; });
        QTest::newRow("login") << SkinMaker([] { return new LoginButtonSkin; });
    }
    // A style value counts only when it differs from the remembered one. The memory starts at 2,
    // so setting 2 first leaves the layout's radius alone; 6 differs and is taken; 2 then differs
    // from 6 and is taken as well. The same value thus gives two results, depending on what came
    // before.
    void cornerRadiusIsRemembered()
    {
        QFETCH(SkinMaker, make);
        Fixture f(make());
        auto *skin = static_cast<ButtonSkinBase *>(f.button->skin());
        // grab() renders the button at once, without waiting for the event loop, so a style set
        // just before has been through a drawing when the radius is read.
        auto redraw = [&] { (void)f.button->grab(); };
        redraw();
        const qreal layoutRadius = skin->cornerRadius();
        // If the layout's own radius were 2, the check after the first setStyle() could not tell
        // an ignored style from an applied one.
        QVERIFY(layoutRadius != 2);
        QCOMPARE(skin->rememberedCornerRadius(), 2.0);
        f.button->setStyle(QStringLiteral("cornerRadius"), 2);
        redraw();
        QCOMPARE(skin->cornerRadius(), layoutRadius);
        f.button->setStyle(QStringLiteral("cornerRadius"), 6);
        redraw();
        QCOMPARE(skin->cornerRadius(), 6.0);
        f.button->setStyle(QStringLiteral("cornerRadius"), 2);
        redraw();
        QCOMPARE(skin->cornerRadius(), 2.0);
    }

    // Chrome from the parent, a press and a request for a tiny size must leave the fill and the
    // minimum size as they are, while disabling still dims the button.
    void slideShowButtonsAreNeverTintedNorSmall()
    {
        SkinnableComponent panel; // the slide show sets black chrome around its buttons
        makeWhite(panel);
        panel.resize(100, 100);
        // Set on the parent and not on the button, so it could reach the skin only by style
        // inheritance.
        panel.setStyle(QStringLiteral("chromeColor"), 0x000000);
        auto *b = new SkinnableButton(SkinnableButton::Kind::PushButton, &panel);
        auto *skin = new ButtonSlideshowControlsSkin;
        b->setSkin(skin);
        b->setIcon(AssetConstants::IMAGE_SLIDE_NEXT());
        b->setGeometry(0, 0, 40, 40);
        panel.show();
        QVERIFY(!skin->isTintEnabled());
        // By the shift seen in flatColourButtons(), black chrome would take 204 off each channel,
        // so an exact match shows that the tint was not applied.
        QCOMPARE(pixelOf(b, QPoint(3, 20)), ButtonSlideshowControlsSkin::fillColor());
        QVERIFY(b->minimumSize().width() >= 21 && b->minimumSize().height() >= 21);
        // QWidget::resize() keeps to the minimum size, so asking for 10 by 10 still gives at least
        // 21 by 21.
        b->resize(10, 10);
        QVERIFY(b->width() >= 21 && b->height() >= 21);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        // Sampled at y 10 from here on, the middle row of a button 21 pixels high; the earlier y
        // 20 would be its last row.
        QCOMPARE(pixelOf(b, QPoint(3, 10)), ButtonSlideshowControlsSkin::fillColor());
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
        b->setEnabled(false);
        QVERIFY(near(pixelOf(b, QPoint(3, 10)), halfOverWhite(ButtonSlideshowControlsSkin::fillColor())));
    }

    void comboBoxToggleStates()
    {
        Fixture f(new ComboBoxToggleButtonSkin, SkinnableButton::Kind::ToggleButton);
        SkinnableButton &b = *f.button;
        b.setLabel(QStringLiteral("100 %"));
        // Black chrome would darken the fill if the skin tinted it, so the exact fill colours
        // below also cover this case.
        b.setStyle(QStringLiteral("chromeColor"), 0x000000);
        Skin *skin = b.skin();
        QVERIFY(!skin->isTintEnabled());
        QCOMPARE(skin->states(), Skin::toggleButtonStates());
        // The prefix takes in disabled and disabledAndSelected alike, so selection must not change
        // the opacity.
        for (const QString &s : skin->states())
            QCOMPARE(skin->stateOpacity(s), s.startsWith(QLatin1String("disabled")) ? 0.5 : 1.0);
        const QPoint inFill(4, 4);
        const QColor fill = ComboBoxToggleButtonSkin::fillColor();
        QCOMPARE(pixelOf(&b, inFill), fill);
        b.click(); // the list opens
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        QCOMPARE(pixelOf(&b, inFill), fill);
        // The mark is drawn last, on the right.
        const QRectF mark = ComboBoxToggleButtonSkin::mark(b.rect()).boundingRect();
        // The geometry comes from the skin's own function, so the pixel check follows the mark if
        // its shape changes. In a button 200 pixels wide it has to start beyond x 100.
        QVERIFY(mark.left() > b.width() / 2);
        QCOMPARE(pixelOf(&b, mark.center().toPoint() - QPoint(0, 1)), ComboBoxToggleButtonSkin::markColor());
        b.setEnabled(false);
        // Disabling keeps the selection made by the click, hence the combined state name.
        QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));
        QVERIFY(near(pixelOf(&b, inFill), halfOverWhite(fill)));
    }

    // The over and down states carry a 20 percent wash, selected or not; the up and disabled
    // states carry none.
    void linkButtonWash_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("alpha");
        QTest::newRow("up") << "upSkin" << 0.0;
        QTest::newRow("disabled") << "disabledSkin" << 0.0;
        QTest::newRow("over") << "overSkin" << 0.2;
        QTest::newRow("down") << "downSkin" << 0.2;
        QTest::newRow("selected over") << "selectedOverSkin" << 0.2;
        QTest::newRow("selected down") << "selectedDownSkin" << 0.2;
        QTest::newRow("selected up") << "selectedUpSkin" << 0.0;
        QTest::newRow("selected disabled") << "selectedDisabledSkin" << 0.0;
    }
    // Checks the choice of colour first and then the drawing without a window: updateDisplayList()
    // records into a picture, which is replayed onto a white image.
    void linkButtonWash()
    {
        QFETCH(QString, name);
        QFETCH(double, alpha);
        // rgb() leaves the alpha out, so the wash has to be black in every state, even where it is
        // fully transparent.
        QCOMPARE(TransparentLinkButtonSkin::washFor(name).rgb(), QColor(0, 0, 0).rgb());
        // QColor keeps its alpha as an integer, so 0.2 need not come back exactly.
        QVERIFY(qAbs(TransparentLinkButtonSkin::washFor(name).alphaF() - alpha) < 0.005);
        // Drawn at the button's full size with its corner radius, the base's drawing cleared.
        LinkButton host;
        host.setStyle(QStringLiteral("cornerRadius"), 10);
        // Declared after the host, so it is destroyed first and the host it was given exists for
        // its whole life.
        TransparentLinkButtonSkin skin;
        skin.setHost(&host);
        skin.setName(name);
        skin.updateDisplayList(40, 30);
        QImage img(40, 30, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.drawPicture(0, 0, skin.graphics());
        p.end();
        // Black at this alpha over white leaves 255 * (1 - alpha) in each channel: 204 for 0.2 and
        // 255 for 0.
        const int washed = qRound(255 * (1 - alpha));
        QCOMPARE(img.pixelColor(20, 15), QColor(washed, washed, washed));
        // Column 39 is the last of 40, so the wash has to reach the right edge without an inset.
        QCOMPARE(img.pixelColor(39, 15), QColor(washed, washed, washed));
        QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white)); // the rounded corner
    }

    // Here the wash lies over whatever the tile paints, so the pressed pixel is measured against
    // the unpressed one and not against a fixed colour.
    void microphoneControlWearsTheLinkSkin()
    {
        QWidget window;
        makeWhite(window);
        window.resize(300, 200);
        auto *tile = new VideoWindow(&window);
        tile->setGeometry(0, 0, 300, 200);
        tile->setShowControl(true);
        window.show();
        LinkButton *mic = tile->micControl();
        QVERIFY(mic->isVisible());
        const QPoint corner(2, mic->height() / 2);
        const QColor untouched = pixelOf(mic, corner);
        // setDown() gives the pressed look without a click, so the checked state is not toggled
        // yet.
        mic->setDown(true);
        QCOMPARE(mic->stateSkinName(), QStringLiteral("downSkin"));
        QVERIFY(dynamic_cast<TransparentLinkButtonSkin *>(mic->stateSkin(QStringLiteral("upSkin"))));
        const QColor pressed = pixelOf(mic, corner);
        // A 20 percent black wash leaves 0.8 of each channel; a channel of 200 becomes 160.
        QVERIFY2(near(pressed, QColor(qRound(untouched.red() * 0.8), qRound(untouched.green() * 0.8),
                                      qRound(untouched.blue() * 0.8))),
                 qPrintable(pressed.name() + " " + untouched.name()));
        mic->setDown(false);
        QTest::mouseClick(mic, Qt::LeftButton);
        QVERIFY(mic->isChecked());
        QCOMPARE(mic->stateSkinName().startsWith(QLatin1String("selected")), true);
        // One instance per state, made once and kept.
        LinkButtonSkin *up = mic->stateSkin(QStringLiteral("upSkin"));
        // Unchecking and drawing give the button a reason to use upSkin again; the equal address
        // below shows that no second instance replaced the first.
        mic->setChecked(false);
        (void)mic->grab();
        QCOMPARE(mic->stateSkin(QStringLiteral("upSkin")), up);
    }

    void actionBarLooksTheSameWhateverItsContents()
    {
        // Parent of the three labels before the bar borrows them, and the widget they have to
        // return to. It is declared before the bar and so outlives it.
        QWidget owner;
        ActionBar bar;
        bar.setSkin(new CustomActionBarSkin);
        bar.resize(480, ActionBar::defaultHeight());
        bar.show();
        QCOMPARE(bar.skin()->states(), ActionBarSkin::contentStates());
        // Without this part the skin has no place for a plain text title, which is why the title
        // set below leaves no visible label.
        QVERIFY(!bar.skin()->part(QStringLiteral("titleDisplay")));
        auto *nav = new QLabel(QStringLiteral("N"), &owner);
        auto *title = new QLabel(QStringLiteral("T"), &owner);
        auto *menu = new QLabel(QStringLiteral("M"), &owner);
        const QPoint band(240, 10);
        bar.setContents(nullptr, nullptr, nullptr, QStringLiteral("Plain title"));
        QCOMPARE(bar.skinState(), QStringLiteral("title"));
        const QImage plain = bar.grab().toImage();
        QCOMPARE(plain.pixelColor(band), CustomActionBarSkin::bandColor());
        // The line takes the bottom row of the bar, at height() - 1.
        QCOMPARE(plain.pixelColor(240, bar.height() - 1), CustomActionBarSkin::lineColor());
        // A plain title text shows nothing: the bar looks as it does empty.
        QVERIFY(bar.findChildren<QLabel *>().isEmpty() || !bar.findChildren<QLabel *>().first()->isVisible());

        // Widgets go into the skin's groups by reparenting, so the parent of each label tells
        // which slot it landed in.
        bar.setContents(nav, title, menu, QString());
        QCOMPARE(bar.skinState(), QStringLiteral("titleContentWithActionAndNavigation"));
        QCOMPARE(nav->parentWidget(), bar.skin()->part(QStringLiteral("navigationGroup")));
        QCOMPARE(title->parentWidget(), bar.skin()->part(QStringLiteral("titleGroup")));
        QCOMPARE(menu->parentWidget(), bar.skin()->part(QStringLiteral("actionGroup")));
        // menu is mapped to the bar because its own position is relative to its group. With x 240
        // as the middle of the bar, navigation has to end before it and the action has to start
        // after it.
        QVERIFY(nav->geometry().right() < 240 && menu->mapTo(&bar, QPoint()).x() > 240);
        // Drops navigation and action but passes the same title again, so one call covers both
        // removing and keeping a widget.
        bar.setContents(nullptr, title, nullptr, QString());
        QCOMPARE(bar.skinState(), QStringLiteral("titleContent"));
        QCOMPARE(nav->parentWidget(), &owner); // handed back
        for (const QString &s : bar.skin()->states())
            QCOMPARE(bar.skin()->stateOpacity(s), 1.0);
        QCOMPARE(bar.grab().toImage().pixelColor(band), CustomActionBarSkin::bandColor());
    }

    // Unlike the buttons, the list has a disabled state with full opacity, so entering that state
    // must not change a pixel of the background.
    void listKeepsItsLookWhenDisabled()
    {
        QWidget window;
        makeWhite(window);
        window.resize(200, 120);
        auto *list = new SkinnableList(&window);
        QStringListModel model({QStringLiteral("One"), QStringLiteral("Two")});
        // The view gets its model before a skin is set, so both skins used here have to take over
        // a view that is already filled.
        list->view()->setModel(&model);
        list->setStyle(QStringLiteral("contentBackgroundColor"), 0xf4f6f8);
        auto *skin = new CustomListSkin;
        QCOMPARE(skin->states().first(), QStringLiteral("disabled"));
        list->setSkin(skin);
        list->setGeometry(0, 0, 200, 120);
        window.show();
        // The skin adopts the list's own view into dataGroup, which in turn sits inside the
        // scroller.
        QCOMPARE(list->view()->parentWidget(), skin->part(QStringLiteral("dataGroup")));
        QCOMPARE(skin->part(QStringLiteral("dataGroup"))->parentWidget(),
                 skin->part(QStringLiteral("scroller")));
        QCOMPARE(skin->currentState(), QStringLiteral("normal"));
        // Ten pixels above the bottom of a list 120 pixels high, where two rows of text should
        // leave plain background.
        const QPoint belowRows(100, 110);
        const QColor enabled = pixelOf(list, belowRows);
        QCOMPARE(enabled, QColor(0xf4f6f8));
        list->setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabled"));
        QCOMPARE(skin->alpha(), 1.0);
        QCOMPARE(pixelOf(list, belowRows), enabled); // not dimmed
        // The rows survive another skin.
        list->setSkin(new CustomListSkin);
        QCOMPARE(list->view()->model(), &model);
    }

    void meetingListWearsTheListSkin()
    {
        MeetingList list;
        QVERIFY(qobject_cast<CustomListSkin *>(list.listControl()->skin()));
        // The member has to be the very view of the skinned list, so that code using either works
        // on the same rows.
        QCOMPARE(list.meetingList, list.listControl()->view());
        // Alpha 0 lets whatever lies behind the list show through.
        QCOMPARE(static_cast<CustomListSkin *>(list.listControl()->skin())->backgroundColor().alpha(), 0);
    }

    void borderDefaultShape()
    {
        QWidget window;
        makeWhite(window);
        window.resize(100, 60);
        auto *box = new SkinnableComponent(&window);
        auto *skin = new CustomBorderSkin;
        box->setSkin(skin);
        box->setGeometry(0, 0, 100, 60);
        box->setStyle(QStringLiteral("cornerRadius"), 20); // plays no part
        window.show();
        QCOMPARE(skin->trCorner, 5);
        QCOMPARE(skin->tlCorner, 5);
        QCOMPARE(skin->brCorner, 0);
        QCOMPARE(skin->blCorner, 0);
        // Unset colour: black; rounded top corners, square bottom ones.
        QCOMPARE(pixelOf(box, QPoint(50, 30)), QColor(Qt::black));
        // With radius 5 the arc's centre is (5, 5), and even the inner corner (1, 1) of this pixel
        // is about 5.7 away from it. The pixel therefore stays wholly white and can be compared
        // exactly.
        QCOMPARE(pixelOf(box, QPoint(0, 0)), QColor(Qt::white));
        QCOMPARE(pixelOf(box, QPoint(99, 0)), QColor(Qt::white));
        QCOMPARE(pixelOf(box, QPoint(0, 59)), QColor(Qt::black));
        QCOMPARE(pixelOf(box, QPoint(99, 59)), QColor(Qt::black));
        box->setStyle(QStringLiteral("backgroundColor"), 0x2e4a63);
        box->setStyle(QStringLiteral("backgroundAlpha"), 0.5);
        // 0x2e4a63 is (46, 74, 99), which at alpha 0.5 over white gives about (150, 164, 177).
        QVERIFY(near(pixelOf(box, QPoint(50, 30)), halfOverWhite(QColor(0x2e4a63))));
        // A plain field: assigning it schedules no repaint, and the new value shows because
        // pixelOf() renders the window again.
        skin->blCorner = 10;
        QCOMPARE(pixelOf(box, QPoint(0, 59)), QColor(Qt::white)); // at the next drawing
    }

    void tabsTakeTheirNamedStyles()
    {
        QWidget window;
        makeWhite(window);
        window.resize(300, 50);
        auto *tab = new SkinnableButton(SkinnableButton::Kind::ToggleButton, &window);
        auto *selected = new SkinnableButton(SkinnableButton::Kind::ToggleButton, &window);
        auto *tabSkin = new TabSkin;
        tab->setSkin(tabSkin);
        selected->setSkin(new SelectedTabSkin);
        // The style names are given after the skins are installed, so the skins have to pick up a
        // later change of name.
        tab->setStyleName(TabSkin::STYLE_NAME);
        selected->setStyleName(SelectedTabSkin::STYLE_NAME);
        tab->setLabel(QStringLiteral("Chat"));
        selected->setLabel(QStringLiteral("Attendees"));
        selected->setSelected(true);
        tab->setGeometry(0, 0, 150, 40);
        selected->setGeometry(150, 0, 150, 40);
        window.show();
        QCOMPARE(tabSkin->styleName(), QStringLiteral("SarvikTabs"));
        QCOMPARE(selected->skin()->styleName(), QStringLiteral("selectedSarvikTabs"));
        // Text and background both come from the named style.
        const QVariantMap plain = StyleSheet::styleDeclaration(QStringLiteral("SarvikTabs"));
        const QVariantMap chosen = StyleSheet::styleDeclaration(QStringLiteral("selectedSarvikTabs"));
        // Expected colours come from the style sheet and not from constants, so a changed theme
        // colour keeps the test valid and only a skin that misses its named style fails.
        QCOMPARE(pixelOf(tab, QPoint(10, 20)), StyleSheet::toColor(plain.value("backgroundColor")));
        QCOMPARE(pixelOf(selected, QPoint(10, 20)), StyleSheet::toColor(chosen.value("backgroundColor")));
        QCOMPARE(captionColour(*tab), StyleSheet::toColor(plain.value("color")));
        QCOMPARE(captionColour(*selected), StyleSheet::toColor(chosen.value("color")));
        (void)tab->grab();
        // The name is checked again after a drawing, which must not replace it.
        QCOMPARE(tabSkin->styleName(), QStringLiteral("SarvikTabs"));
    }
};

// Generates main() with a QApplication, so this test builds as an executable of its own. The moc
// output is included below because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_ControlSkins)
#include "tst_control_skins.moc"
