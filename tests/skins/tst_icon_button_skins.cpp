/*
 * Checks the skins that show a picture instead of a caption, for push buttons and for toggle
 * buttons, through one table-driven test for each kind. A row names a skin maker and the images
 * expected from it; the test puts the skin into Bar, then reads its symbol groups, states and
 * pixels while the button is pressed, disabled, tinted or selected. Toggle skins hold an off group
 * and an on group, and the on group is built at the first selection and then kept. A last test
 * puts a toggle skin on a push button, where that second group is not built at all.
 */
#include <QtTest>

#include "SkinTestSupport.h"
#include "broadcaster/AssetConstants.h"
#include "broadcaster/AssetImage.h"
#include "broadcaster/skin/BroadcastButtonHighResSkin.h"
#include "broadcaster/skin/BroadcastButtonSkin.h"
#include "broadcaster/skin/CameraButtonSkin.h"
#include "broadcaster/skin/CameraButtonSkinHighRes.h"
#include "broadcaster/skin/GenericButtonSkin.h"
#include "broadcaster/skin/GenericToggleButtonSkin.h"
#include "broadcaster/skin/InviteButtonSkin.h"
#include "broadcaster/skin/InviteButtonSkinHighRes.h"
#include "broadcaster/skin/TerminateButtonSkin.h"
#include "broadcaster/skin/TerminateButtonSkinHighRes.h"
#include "broadcaster/skin/asset/AssetButtonSkin.h"
#include "broadcaster/skin/asset/AssetButtonSkinHighRes.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/UiClock.h"

#include <QLabel>

#include <optional>

namespace {
using PushMaker = std::function<GenericButtonSkin *()>;
using ToggleMaker = std::function<GenericToggleButtonSkin *()>;

// Tells two cases apart: nullopt means that there is no group or no label named "image" in it,
// while a null pixmap means that the label exists but has no picture, as in the rows without a
// variant.
std::optional<QPixmap> shown(QWidget *group)
{
    auto *image = group ? group->findChild<QLabel *>(QStringLiteral("image")) : nullptr;
    return image ? std::optional<QPixmap>(image->pixmap()) : std::nullopt;
}

// A white window with one skinned button; the window is the button's parent and deletes it.
struct Bar
{
    QWidget window;
    SkinnableButton *button;
    Bar(Skin *skin, SkinnableButton::Kind kind)
    {
        makeWhite(window);
        window.resize(220, 180);
        button = new SkinnableButton(kind, &window);
        // Given so that a skin which did show captions would have text to show.
        button->setLabel(QStringLiteral("never shown"));
        button->setSkin(skin);
        button->setGeometry(0, 0, 200, 160);
        window.show();
    }
};
} // namespace

// These make the two function types and the image pointer usable as data columns, and have to come
// before the first addColumn() or QFETCH that names them.
Q_DECLARE_METATYPE(PushMaker)
Q_DECLARE_METATYPE(ToggleMaker)
Q_DECLARE_METATYPE(const AssetImage *)

class tst_IconButtonSkins : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A zero fade makes opacity and group visibility final as soon as a state changes, so the
        // checks need no waiting.
        Skin::setDefaultFadeDuration(0);
        UiClock::setManualForTest(true);
    }
    void cleanup() { UiClock::setManualForTest(false); }

    void pushButtonSkins_data()
    {
        QTest::addColumn<PushMaker>("make");
        // Images are compared by address and not by content, which relies on each AssetConstants
        // function returning a reference to the same object at every call.
        QTest::addColumn<const AssetImage *>("icon");
        QTest::newRow("asset") << PushMaker([] { return new AssetButtonSkin; })
                               << &AssetConstants::IMAGE_ASSET();
        QTest::newRow("asset high") << PushMaker([] { return new AssetButtonSkinHighRes; })
                                    << &AssetConstants::IMAGE_ASSET_HIGH();
        QTest::newRow("invite") << PushMaker([] { return new InviteButtonSkin; })
                                << &AssetConstants::IMAGE_INVITE();
        QTest::newRow("invite high") << PushMaker([] { return new InviteButtonSkinHighRes; })
                                     << &AssetConstants::IMAGE_INVITE_HIGH();
        QTest::newRow("terminate") << PushMaker([] { return new TerminateButtonSkin; })
                                   << &AssetConstants::IMAGE_TERMINATE();
        QTest::newRow("terminate high") << PushMaker([] { return new TerminateButtonSkinHighRes; })
                                        << &AssetConstants::IMAGE_TERMINATE_HIGH();
        // The cast is needed: a bare nullptr would have the type std::nullptr_t, which does not
        // match the column.
        QTest::newRow("no variant") << PushMaker([] { return new GenericButtonSkin; })
                                    << static_cast<const AssetImage *>(nullptr);
    }
    void pushButtonSkins()
    {
        QFETCH(PushMaker, make);
        QFETCH(const AssetImage *, icon);
        GenericButtonSkin *skin = make();
        // Read before the skin has a button, so the icon must be known from construction on.
        QCOMPARE(skin->buttonIcon(), icon);
        QCOMPARE(skin->labelWidth(), 58);
        Bar bar(skin, SkinnableButton::Kind::PushButton);
        SkinnableButton *b = bar.button;
        // No caption and no icon part: the button's label is not shown.
        QVERIFY(skin->partNames().isEmpty());
        QVERIFY(skin->isTintEnabled());
        QCOMPARE(skin->states(), Skin::pushButtonStates());
        QVERIFY(skin->createSymbol() && skin->createSymbol()->isVisible());
        const std::optional<QPixmap> pic = shown(skin->createSymbol());
        // Guards the dereferences below, which need a label to exist even when it has no picture.
        QVERIFY(pic);
        QCOMPARE(pic->isNull(), icon == nullptr);
        if (icon)
            QCOMPARE(pic->deviceIndependentSize().toSize(), icon->naturalSize());

        // Pressing changes nothing; disabled, rectangle and icon are at half opacity.
        const QPoint inRect(8, 40);
        // The rectangle's colour is taken as a baseline, so the later comparisons do not depend on
        // a fixed value.
        const QColor up = pixelOf(b, inRect);
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(50, 40));
        QCOMPARE(skin->currentState(), QStringLiteral("down"));
        QCOMPARE(pixelOf(b, inRect), up);
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(50, 40));
        b->setEnabled(false);
        QCOMPARE(skin->alpha(), 0.5);
        QVERIFY(near(pixelOf(b, inRect), halfOverWhite(up)));
        b->setEnabled(true);

        // The chrome colour tints the rectangle; the icon keeps its colours; 0xCCCCCC undoes it.
        const QPoint inIcon = skin->createSymbol()->geometry().center();
        const QColor iconBefore = pixelOf(b, inIcon);
        b->setStyle(QStringLiteral("chromeColor"), 0x335577);
        // The expected colour comes from the skin's own tinted(), so the next check is needed as
        // well: if tinted() returned its input, this one would pass without a tint.
        QCOMPARE(pixelOf(b, inRect), skin->tinted(up));
        QVERIFY(pixelOf(b, inRect) != up);
        // Limited to rows with an icon, as otherwise no picture covers this point and nothing
        // there has colours to keep.
        if (icon)
            QCOMPARE(pixelOf(b, inIcon), iconBefore);
        b->setStyle(QStringLiteral("chromeColor"), 0xCCCCCC);
        QCOMPARE(pixelOf(b, inRect), up);
    }

    void toggleSkins_data()
    {
        QTest::addColumn<ToggleMaker>("make");
        QTest::addColumn<const AssetImage *>("offIcon");
        QTest::addColumn<const AssetImage *>("onIcon");
        QTest::newRow("broadcast") << ToggleMaker([] { return new BroadcastButtonSkin; })
                                   << &AssetConstants::IMAGE_BROADCAST_START()
                                   << &AssetConstants::IMAGE_BROADCAST_STOP();
        QTest::newRow("broadcast high")
            << ToggleMaker([] { return new BroadcastButtonHighResSkin; })
            << &AssetConstants::IMAGE_BROADCAST_START_HIGH() << &AssetConstants::IMAGE_BROADCAST_STOP_HIGH();
        // The camera skins use one image for both states, so selecting them changes the group but
        // not the picture.
        QTest::newRow("camera") << ToggleMaker([] { return new CameraButtonSkin; })
                                << &AssetConstants::IMAGE_SWITCH_CAMERA()
                                << &AssetConstants::IMAGE_SWITCH_CAMERA();
        QTest::newRow("camera high") << ToggleMaker([] { return new CameraButtonSkinHighRes; })
                                     << &AssetConstants::IMAGE_SWITCH_CAMERA_HIGH()
                                     << &AssetConstants::IMAGE_SWITCH_CAMERA_HIGH();
        QTest::newRow("no variant") << ToggleMaker([] { return new GenericToggleButtonSkin; })
                                    << static_cast<const AssetImage *>(nullptr)
                                    << static_cast<const AssetImage *>(nullptr);
    }
    void toggleSkins()
    {
        QFETCH(ToggleMaker, make);
        QFETCH(const AssetImage *, offIcon);
        QFETCH(const AssetImage *, onIcon);
        GenericToggleButtonSkin *skin = make();
        QCOMPARE(skin->buttonOffIcon(), offIcon);
        QCOMPARE(skin->buttonOnIcon(), onIcon);
        Bar bar(skin, SkinnableButton::Kind::ToggleButton);
        SkinnableButton *b = bar.button;
        QCOMPARE(skin->toggleHost(), b);
        QCOMPARE(skin->states(), Skin::toggleButtonStates());
        // Half opacity goes with being disabled alone, whether the toggle is selected or not.
        for (const QString &s : skin->states())
            QCOMPARE(skin->stateOpacity(s), s.startsWith(QLatin1String("disabled")) ? 0.5 : 1.0);
        // Unselected: the off group alone, the on group not yet made.
        QVERIFY(skin->offSymbol() && skin->offSymbol()->isVisible());
        // The on group is built on demand, so code that asks for it before the first selection has
        // to expect null.
        QVERIFY(!skin->onSymbol());
        QCOMPARE(shown(skin->offSymbol())->isNull(), offIcon == nullptr);

        b->click(); // selected: the other group, made now, in the same place
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        // A QPointer turns null when its widget is deleted, so later checks through it also notice
        // a group that was destroyed.
        QPointer<QWidget> on = skin->onSymbol();
        QVERIFY(on && on->isVisible());
        QVERIFY(!skin->offSymbol()->isVisible());
        // A hidden widget keeps its geometry, so the off group can still be measured; equal
        // centres mean that the picture does not jump when toggled.
        QCOMPARE(on->geometry().center(), skin->offSymbol()->geometry().center());
        b->setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));
        QVERIFY(on->isVisible());
        QCOMPARE(skin->alpha(), 0.5);
        b->setEnabled(true);
        b->setSelected(false); // a refused start sets the toggle back: the first group returns
        QVERIFY(skin->offSymbol()->isVisible() && !on->isVisible());
        b->setSelected(true);
        // Had the group been deleted and rebuilt, the QPointer would hold null and differ from the
        // new address.
        QCOMPARE(skin->onSymbol(), on.data()); // kept
    }

    // The skin has to work with a host that cannot be selected: it then has no toggle host and
    // stays with the off group through click, press and disabling.
    void cameraButtonIsAPushButtonInAToggleSkin()
    {
        auto *skin = new CameraButtonSkinHighRes;
        Bar bar(skin, SkinnableButton::Kind::PushButton);
        QVERIFY(!skin->toggleHost());
        bar.button->click();
        QTest::mousePress(bar.button, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(bar.button, Qt::LeftButton, {}, QPoint(5, 5));
        bar.button->setEnabled(false);
        // The plain name, without "AndSelected", shows that the click did not select anything.
        QCOMPARE(skin->currentState(), QStringLiteral("disabled"));
        QVERIFY(!skin->onSymbol()); // never built
    }
};

// Supplies a second main(), so this test cannot be linked into one executable with
// tst_control_skins.cpp.
QTEST_MAIN(tst_IconButtonSkins)
#include "tst_icon_button_skins.moc"
