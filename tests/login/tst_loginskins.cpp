/*
 * Puts the login skins on the controls they dress, drives those controls by mouse, keyboard, style
 * and property changes, and reads the outcome back from the skin: its state, fill, opacity,
 * picture or label. Most tests keep a raw pointer to the skin after handing it to setSkin and use
 * it only while the control is alive. Fading is switched off once before the first test, so values
 * can be compared right after a change.
 */
#include <QtTest>

#include "broadcaster/AssetConstants.h"
#include "broadcaster/skin/KerloMobileTextInputSkin.h"
#include "broadcaster/skin/LoginButtonHostParticipantSkin.h"
#include "broadcaster/skin/LoginButtonSkin.h"
#include "broadcaster/skin/LoginCheckBoxSkin.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/StringValidator.h"
#include "platform/ui/TextInput.h"

#include <QLabel>

// The skins, worn by the controls they dress.
class tst_LoginSkins : public QObject
{
    Q_OBJECT
private:
    // Reads the caption from the skin's label part rather than from the button, so it shows
    // whether setLabel reached the skin. A missing part, or one that is no QLabel, gives an empty
    // string. The button must already have a skin.
    static QString labelText(SkinnableButton &b)
    {
        auto *l = qobject_cast<QLabel *>(b.skin()->part(QStringLiteral("labelDisplay")));
        return l ? l->text() : QString();
    }

private slots:
    void initTestCase() { Skin::setDefaultFadeDuration(0); }

    void joinButtonShowsPressAndDims()
    {
        SkinnableButton b(SkinnableButton::Kind::PushButton);
        auto *skin = new LoginButtonSkin;
        b.setSkin(skin);
        b.setLabel(QStringLiteral("Join"));
        b.resize(200, 50);
        b.show();
        QCOMPARE(labelText(b), QStringLiteral("Join"));
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        QVERIFY(skin->isTintEnabled());
        const QGradientStops up = skin->gradientStops();

        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(skin->currentState(), QStringLiteral("down"));
        const QGradientStops down = skin->gradientStops();
        QCOMPARE(down.size(), 2);
        QCOMPARE(down[0].second, QColor(255, 255, 255, 0));
        // rgb() leaves the alpha out, so colour and transparency are checked apart. Alpha is
        // stored as an integer and one half need not be exact: 128 of 255 is about 0.502, which
        // the 0.01 tolerance accepts.
        QCOMPARE(down[1].second.rgb(), QColor(Qt::white).rgb());
        QVERIFY(qAbs(down[1].second.alphaF() - 0.5) < 0.01);
        QVERIFY(up != down);
        // The spy starts after the press, so the single signal it counts comes with the release.
        QSignalSpy clicked(&b, &SkinnableButton::clicked);
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicked.size(), 1);

        b.setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabled"));
        QCOMPARE(skin->stateOpacity(QStringLiteral("disabled")), 0.5);
        QCOMPARE(skin->stateOpacity(QStringLiteral("down")), 1.0);
        // Clicking a disabled button must send nothing, so the count stays at the 1 from the
        // release above.
        b.click();
        QCOMPARE(clicked.size(), 1);
    }

    // The first cornerRadius of 2 leaves the layout's own radius in place. Then 9 is taken over by
    // fill and shadow, and after that 2 is a change from 9 and is taken over as well. The same
    // value thus has a different effect depending on what came before it.
    void joinButtonCornerRadiusFollowsOnlyNewValues()
    {
        SkinnableButton b;
        auto *skin = new LoginButtonSkin;
        b.setSkin(skin);
        b.resize(200, 50);
        const qreal layoutRadius = skin->fillCornerRadius();
        // If the layout radius were 2 itself, the next check could not tell an ignored style from
        // an applied one.
        QVERIFY(layoutRadius != 2);
        // Grabbing paints the button into a pixmap, which gives the skin a drawing pass before its
        // radius is read, without showing a window.
        auto redraw = [&] { (void)b.grab(); };
        b.setStyle(QStringLiteral("cornerRadius"), 2);
        redraw();
        QCOMPARE(skin->fillCornerRadius(), layoutRadius);
        b.setStyle(QStringLiteral("cornerRadius"), 9);
        redraw();
        QCOMPARE(skin->fillCornerRadius(), 9.0);
        QCOMPARE(skin->shadowCornerRadius(), 9.0);
        b.setStyle(QStringLiteral("cornerRadius"), 2);
        redraw();
        QCOMPARE(skin->fillCornerRadius(), 2.0);
    }

    // The fill follows selection alone: 0xadc0ce when unselected, 0x487a9e when selected, enabled
    // or not. The text colour is separate and comes from the "color" style, so whoever changes the
    // selection has to set it too.
    void roleToggleColoursAndNeverDims()
    {
        SkinnableButton b(SkinnableButton::Kind::ToggleButton);
        auto *skin = new LoginButtonHostParticipantSkin;
        b.setSkin(skin);
        b.setLabel(QStringLiteral("Host"));
        b.setStyle(QStringLiteral("color"), QStringLiteral("#3b6485"));
        QCOMPARE(skin->fillColor(), QColor(0xadc0ce));
        auto *label = qobject_cast<QLabel *>(skin->part(QStringLiteral("labelDisplay")));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x3b6485));

        b.click();
        QVERIFY(b.isSelected());
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        QCOMPARE(skin->fillColor(), QColor(0x487a9e));
        b.setStyle(QStringLiteral("color"), QStringLiteral("white"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));

        b.setEnabled(false);
        QCOMPARE(skin->currentState(), QStringLiteral("disabledAndSelected"));
        QCOMPARE(skin->fillColor(), QColor(0x487a9e));
        // Goes through the states the skin itself lists, so a dimmed state added later fails here
        // as well.
        for (const QString &s : skin->states())
            QCOMPARE(skin->stateOpacity(s), 1.0);
        b.setSelected(false);
        QCOMPARE(skin->fillColor(), QColor(0xadc0ce));
    }

    // With auto toggle off, a click is still reported but the selection stays as it was; the owner
    // has to call setSelected.
    void toggleWithoutAutoToggleLeavesSelectionToItsOwner()
    {
        SkinnableButton b(SkinnableButton::Kind::ToggleButton);
        b.setSkin(new LoginButtonHostParticipantSkin);
        b.setAutoToggle(false);
        QSignalSpy clicked(&b, &SkinnableButton::clicked);
        b.click();
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!b.isSelected());
    }

    void checkBoxPictures_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("up") << "up" << false;
        QTest::newRow("over") << "over" << false;
        QTest::newRow("down") << "down" << false;
        QTest::newRow("disabled") << "disabled" << false;
        QTest::newRow("upAndSelected") << "upAndSelected" << true;
        QTest::newRow("overAndSelected") << "overAndSelected" << true;
        QTest::newRow("downAndSelected") << "downAndSelected" << true;
        // A disabled box shows the unticked picture even when selected, so the picture alone does
        // not tell its value.
        QTest::newRow("disabledAndSelected") << "disabledAndSelected" << false;
    }
    void checkBoxPictures()
    {
        QFETCH(QString, state);
        QFETCH(bool, ticked);
        // A plain host lets the test set any state by name, without bringing a button into that
        // state first.
        SkinnableComponent host;
        auto *skin = new LoginCheckBoxSkin;
        // Before any state is set, the box shows the unticked picture.
        QVERIFY(skin->boxPicture() == AssetConstants::IMAGE_CHECK_OFF());
        host.setSkin(skin);
        host.setSkinState(state);
        QVERIFY(skin->boxPicture() ==
                (ticked ? AssetConstants::IMAGE_CHECK_ON() : AssetConstants::IMAGE_CHECK_OFF()));
        QCOMPARE(skin->stateOpacity(state), 1.0);
    }

    void checkBoxWornByATickBox()
    {
        SkinnableButton box(SkinnableButton::Kind::CheckBox);
        auto *skin = new LoginCheckBoxSkin;
        box.setSkin(skin);
        box.setLabel(QStringLiteral("Remember me"));
        QSignalSpy changed(&box, &SkinnableButton::changed);
        box.click();
        QCOMPARE(changed.size(), 1);
        QVERIFY(skin->boxPicture() == AssetConstants::IMAGE_CHECK_ON());
        box.setEnabled(false);
        QVERIFY(skin->boxPicture() == AssetConstants::IMAGE_CHECK_OFF());
    }

    void textInputHasSquareCorners()
    {
        // The toolkit's own frame is rounded; the app's is square.
        auto cornerAlpha = [](Skin *skin) {
            TextInput input;
            input.setSkin(skin);
            input.resize(200, 48);
            QImage img(input.size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            input.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
            return qAlpha(img.pixel(0, 0));
        };
        QCOMPARE(cornerAlpha(new MobileTextInputSkin), 0);
        QVERIFY(cornerAlpha(new KerloMobileTextInputSkin) > 200);
        KerloMobileTextInputSkin skin;
        QCOMPARE(skin.cornerEllipseSize(), 0.0);
    }

    // Text, prompt and password mode are set under the first skin and must reappear under the
    // second, so they have to be kept outside the skin. textDisplay() is asked anew after the swap
    // because the line edit may be a different one.
    void textInputKeepsItsTextAcrossSkinsAndReportsEnter()
    {
        TextInput input;
        input.setSkin(new KerloMobileTextInputSkin);
        input.setPrompt(QStringLiteral("Enter your name to join"));
        input.setDisplayAsPassword(true);
        // The keys go to the inner line edit, while the text is read from the outer control.
        QTest::keyClicks(input.textDisplay(), QStringLiteral("Ann"));
        QCOMPARE(input.text(), QStringLiteral("Ann"));
        input.setSkin(new KerloMobileTextInputSkin);
        QCOMPARE(input.textDisplay()->text(), QStringLiteral("Ann"));
        QCOMPARE(input.textDisplay()->placeholderText(), QStringLiteral("Enter your name to join"));
        QCOMPARE(input.textDisplay()->echoMode(), QLineEdit::Password);
        QSignalSpy enter(&input, &TextInput::enter);
        QTest::keyClick(input.textDisplay(), Qt::Key_Return);
        QCOMPARE(enter.size(), 1);
    }

    void validatorMarksAndClearsTheField()
    {
        TextInput input;
        input.setSkin(new KerloMobileTextInputSkin);
        // Declared after the input, the validator is destroyed first and never outlives its
        // source.
        StringValidator v;
        v.setSource(&input);
        // Blanks alone count as no entry: validation fails and leaves an error string on the
        // field.
        input.setText(QStringLiteral("   "));
        QVERIFY(!v.validate());
        QVERIFY(!input.errorString().isEmpty());
        input.setText(QStringLiteral("Ann"));
        // Marked fields are checked again as they change.
        QVERIFY(input.errorString().isEmpty());
        // "Ann" has three characters, one over the new limit, so the text that was just accepted
        // now fails.
        v.setMaxLength(2);
        QVERIFY(!v.validate());
    }
};

QTEST_MAIN(tst_LoginSkins)
#include "tst_loginskins.moc"
