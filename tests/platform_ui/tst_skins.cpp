/*
 * Checks button skins by what they report and by the pixels they produce: states, parts made on
 * demand, dimming, tinting, style lookup and corner radius. A plain grey skin gives known values
 * to calculate with, and helper functions render the whole window and read single pixels from it.
 * Time stands still unless a test advances the UI clock, so a fade can be examined halfway. Each
 * test builds its own widgets, while the clock mode and the default fade duration are shared and
 * set before every test.
 */
#include <QtTest>

#include "platform/ui/ButtonSkinBase.h"
#include "platform/ui/SkinnableButton.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/UiClock.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A button skin as the app's are made: a grey fill (tinted when asked), an element that only the
// selected states show, and the caption part of the base.
class GreySkin : public ButtonSkinBase
{
public:
    explicit GreySkin(bool tint, States states = States::Toggle) : ButtonSkinBase(states), m_tint(tint)
    {
        setHasIcon(false);
        setLayoutCornerRadius(7);
        // The function is kept and called when one of the two listed states is first entered. The
        // counter shows that it runs once at most per skin in these tests, however often the
        // button is toggled.
        addStateElement(QStringLiteral("mark"), {"upAndSelected", "overAndSelected"}, [this](QWidget *host) {
            ++made;
            auto *w = new QLabel(QStringLiteral("*"), host);
            w->setObjectName(QStringLiteral("mark"));
            return w;
        });
        // The only transition this skin has. Entering "disabled" takes 100, while leaving it again
        // has no transition and happens at once.
        addTransition(QStringLiteral("*"), QStringLiteral("disabled"), 100);
    }
    void paint(QPainter &p, const QRect &r) override
    {
        // The radius is worked out while painting. A changed cornerRadius style therefore shows in
        // cornerRadius() only after the next redraw.
        updateCornerRadius();
        p.fillRect(r, QColor(0x80, 0x80, 0x80));
    }
    int made = 0;
    QStringList hostParts;

protected:
    void attached() override
    {
        ButtonSkinBase::attached();
        setTintEnabled(m_tint);
        if (QLabel *l = labelDisplay())
            l->setAutoFillBackground(true); // a solid caption, to see that it keeps its colours
    }

private:
    bool m_tint;
};

class PartRecorder : public SkinnableButton
{
public:
    PartRecorder() : SkinnableButton(Kind::ToggleButton) {}
    QStringList parts;

protected:
    void partAdded(const QString &name, QWidget *part) override
    {
        parts << name;
        // Passed on so that the button itself still learns of the part; the recorder just listens
        // in.
        SkinnableButton::partAdded(name, part);
    }
};

// What a person sees: the control rendered inside a plain window, graphics effects included.
QImage rendered(QWidget *w)
{
    // Rendering starts at the top window, not at the control, so that a half transparent control
    // is blended with what lies behind it.
    QWidget *top = w->window();
    QImage img(top->size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    top->render(&img);
    return img;
}

QColor pixelAt(QWidget *w, QPoint p)
{
    // The point is in the widget's own coordinates and is mapped to the window, since the picture
    // shows the whole window.
    return rendered(w).pixelColor(w->mapTo(w->window(), p));
}

} // namespace

class tst_Skins : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Transitions without a duration of their own finish at once. The 100 that GreySkin asks
        // for is not affected.
        Skin::setDefaultFadeDuration(0);
        UiClock::setManualForTest(true);
    }
    // QtTest calls this after a failed test too, so the clock never stays in manual mode.
    void cleanup() { UiClock::setManualForTest(false); }

    void partsStatesAndStateElements()
    {
        PartRecorder b;
        auto *skin = new GreySkin(false);
        b.setSkin(skin);
        b.resize(120, 40);
        b.show();
        QCOMPARE(b.parts, QStringList({"labelDisplay"}));
        QCOMPARE(skin->states(), Skin::toggleButtonStates());
        QCOMPARE(skin->currentState(), QStringLiteral("up"));
        // Never entered a state that shows it: not made.
        QVERIFY(!skin->stateElement("mark"));
        QCOMPARE(skin->made, 0);

        b.click();
        QCOMPARE(skin->currentState(), QStringLiteral("upAndSelected"));
        // The QPointer tells a hidden element from a deleted one: it would be null after a
        // deletion.
        QPointer<QWidget> mark = skin->stateElement("mark");
        QVERIFY(mark && mark->isVisible());
        // The mark lies on top of the button and would otherwise take the clicks meant for it.
        QVERIFY(mark->testAttribute(Qt::WA_TransparentForMouseEvents));
        b.click();
        QVERIFY(mark && !mark->isVisible()); // kept, hidden
        b.click();
        QCOMPARE(skin->stateElement("mark"), mark.data());
        QCOMPARE(skin->made, 1);

        // A push button only ever reports the four push states.
        SkinnableButton push;
        auto *pushSkin = new GreySkin(false, ButtonSkinBase::States::Push);
        push.setSkin(pushSkin);
        push.resize(100, 30);
        push.show();
        QTest::mousePress(&push, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(pushSkin->currentState(), QStringLiteral("down"));
        QTest::mouseRelease(&push, Qt::LeftButton, {}, QPoint(5, 5));
        push.click();
        // On a toggle button this click would have led to "upAndSelected". A push button has no
        // selected states, so the mark is never made either.
        QCOMPARE(pushSkin->currentState().endsWith("AndSelected"), false);
        push.setEnabled(false);
        QCOMPARE(pushSkin->currentState(), QStringLiteral("disabled"));
        QCOMPARE(pushSkin->made, 0);
    }

    void disabledDimsTheWholeSkinWithAFadeOnTheUiClock()
    {
        QWidget window;
        window.resize(200, 80);
        QPalette pal = window.palette();
        // A known white background is what makes the blended colour further down predictable.
        pal.setColor(QPalette::Window, Qt::white);
        window.setPalette(pal);
        auto *b = new SkinnableButton(SkinnableButton::Kind::ToggleButton, &window);
        auto *skin = new GreySkin(false);
        b->setSkin(skin);
        b->setLabel(QStringLiteral("Go"));
        b->setGeometry(0, 0, 200, 80);
        window.show();
        for (const QString &s : skin->states())
            QCOMPARE(skin->stateOpacity(s), s.startsWith("disabled") ? 0.5 : 1.0);
        QCOMPARE(pixelAt(b, QPoint(3, 3)), QColor(0x80, 0x80, 0x80));

        QSignalSpy complete(b, &SkinnableComponent::skinStateChangeComplete);
        b->setEnabled(false);
        QVERIFY(skin->isTransitionRunning());
        QCOMPARE(complete.size(), 0);
        UiClock::advanceForTest(50);
        // Halfway through, the opacity just has to lie between the two ends, so the test does not
        // depend on the shape of the fade curve.
        QVERIFY(skin->alpha() < 1.0 && skin->alpha() > 0.5);
        // 50 and 60 add up to 110, which is past the 100 of the transition. The completion signal
        // must come here and not when the state was entered.
        UiClock::advanceForTest(60);
        QVERIFY(!skin->isTransitionRunning());
        QCOMPARE(complete.size(), 1);
        QCOMPARE(complete.first().first().toString(), QStringLiteral("disabled"));
        QCOMPARE(skin->alpha(), 0.5);
        // Half of 0x80 over the white window: the caption's layer dims as well.
        const QColor dim = pixelAt(b, QPoint(3, 3));
        // 0x80 is 128, and (128 + 255) / 2 gives 191. Two steps either way are allowed for
        // rounding in the blending.
        QVERIFY2(qAbs(dim.red() - (0x80 + 0xFF) / 2) <= 2, qPrintable(dim.name()));
        // No fade back without a transition: at once.
        b->setEnabled(true);
        QCOMPARE(skin->alpha(), 1.0);
        QCOMPARE(pixelAt(b, QPoint(3, 3)), QColor(0x80, 0x80, 0x80));
    }

    void stylesFromTheComponentItsStyleNameAndItsAncestors()
    {
        // The two colours are given on purpose in different forms, a text and a number; toColor
        // has to read both.
        StyleSheet::setStyleDeclaration("testTabs", {{"color", "#112233"}, {"backgroundColor", 0x445566}});
        SkinnableComponent panel;
        panel.setStyle("chromeColor", 0x000000);
        panel.setStyle("cornerRadius", 9);
        // The lookup has to pass over parents that are not components themselves to reach the
        // panel.
        auto *inner = new SkinnableComponent(new QWidget(&panel)); // a plain widget in between
        QCOMPARE(StyleSheet::toColor(inner->style("chromeColor")), QColor(Qt::black)); // inherited
        QVERIFY(!inner->style("cornerRadius").isValid());                              // not inheriting
        // hasStyle() does not count inherited values, although style() returns one here.
        QVERIFY(!inner->hasStyle("chromeColor"));
        inner->setStyleName("testTabs");
        QCOMPARE(StyleSheet::toColor(inner->style("color")), QColor(0x112233));
        QCOMPARE(StyleSheet::toColor(inner->style("backgroundColor")), QColor(0x445566));
        // A style set on the component itself wins over the one that its style name brings.
        inner->setStyle("color", "white");
        QCOMPARE(StyleSheet::toColor(inner->style("color")), QColor(Qt::white));

        // A change on the panel reaches the components inside.
        QSignalSpy heard(inner, &SkinnableComponent::styleChanged);
        panel.setStyle("chromeColor", 0x336699);
        QCOMPARE(heard.size(), 1);
        QCOMPARE(StyleSheet::toColor(inner->style("chromeColor")), QColor(0x336699));

        // The colour forms the style sheet reads.
        QCOMPARE(StyleSheet::toColor("0x345371"), QColor(0x345371));
        QCOMPARE(StyleSheet::toColor(0x9eb46d), QColor(0x9eb46d));
        QCOMPARE(StyleSheet::toColor("#3b6485"), QColor(0x3b6485));
        QCOMPARE(StyleSheet::toColor("white"), QColor(Qt::white));
        QVERIFY(!StyleSheet::toColor(QVariant()).isValid());
        // A text that is no colour gives an invalid QColor, not black, so callers can tell "unset"
        // from a real black.
        QVERIFY(!StyleSheet::toColor("no colour").isValid());
    }

    void tintShiftsTheSkinsDrawingAndIsUndoneAtTheDefault()
    {
        QWidget window;
        window.resize(300, 60);
        auto *lay = new QVBoxLayout(&window);
        lay->setContentsMargins(0, 0, 0, 0);
        auto *tinted = new SkinnableButton(SkinnableButton::Kind::PushButton);
        auto *plain = new SkinnableButton(SkinnableButton::Kind::PushButton);
        auto *tintSkin = new GreySkin(true, ButtonSkinBase::States::Push);
        tinted->setSkin(tintSkin);
        plain->setSkin(new GreySkin(false, ButtonSkinBase::States::Push));
        for (SkinnableButton *b : {tinted, plain}) {
            b->setLabel(QStringLiteral("XXXXXXXX"));
            b->setStyle("color", QColor(0x10, 0x20, 0x30));
            lay->addWidget(b);
        }
        window.show();
        auto *label = qobject_cast<QLabel *>(tintSkin->part("labelDisplay"));
        QVERIFY(label);
        const QPoint fillPoint(1, 1);
        // One pixel inside the caption, where its solid background shows, and not on the fill
        // around it.
        const QPoint labelPoint = label->geometry().topLeft() + QPoint(1, 1);
        const QColor labelBefore = pixelAt(tinted, labelPoint);

        // Untinted at the default chrome colour, and while unset.
        QCOMPARE(pixelAt(tinted, fillPoint), QColor(0x80, 0x80, 0x80));
        tinted->setStyle("chromeColor", 0xCCCCCC);
        QCOMPARE(pixelAt(tinted, fillPoint), QColor(0x80, 0x80, 0x80));
        QVERIFY(tintSkin->tintOffset().isNull());

        // Set on the window's panel the chrome colour reaches the tinted skin only.
        tinted->clearStyle("chromeColor");
        SkinnableComponent panel;
        window.setParent(&panel);
        panel.setStyle("chromeColor", 0xFF0000);
        // The offset is the chrome colour minus the default 0xCC, that is 204, for each channel:
        // 255 - 204 = 51 for red and 0 - 204 = -204 for green.
        QCOMPARE(tintSkin->tintOffset().red, 0xFF - 204);
        QCOMPARE(tintSkin->tintOffset().green, -204);
        // Red becomes 128 + 51 = 179. Green and blue would be 128 - 204 = -76 and are held at 0.
        QCOMPARE(pixelAt(tinted, fillPoint), QColor(0x80 + 51, 0, 0));
        QCOMPARE(pixelAt(plain, fillPoint), QColor(0x80, 0x80, 0x80));
        QCOMPARE(pixelAt(tinted, labelPoint), labelBefore); // the caption is exempt

        // A second tint is computed from the untinted drawing, and the default undoes it.
        panel.setStyle("chromeColor", 0x000000);
        QCOMPARE(pixelAt(tinted, fillPoint), QColor(0, 0, 0));
        panel.setStyle("chromeColor", 0xCCCCCC);
        // This would fail if tints were added up on the drawn result: channels cut off at 0 could
        // not come back to 0x80.
        QCOMPARE(pixelAt(tinted, fillPoint), QColor(0x80, 0x80, 0x80));
        QCOMPARE(tintSkin->tinted(QColor(0x80, 0x80, 0x80)), QColor(0x80, 0x80, 0x80));
        // The window has to leave the panel here. Both live on the stack and the panel is
        // destroyed first, so it would otherwise delete the window as its child.
        window.setParent(nullptr);
    }

    void ownStylesMinimumSizeAndRememberedCornerRadius()
    {
        class WhiteCaption : public GreySkin
        {
        public:
            WhiteCaption() : GreySkin(false, States::Push)
            {
                // The skin's own style is stronger than the component's: the button is set to
                // black below, and the caption is still white.
                setOwnStyle("color", QColor(Qt::white));
                setMinimumSize(QSize(21, 21));
            }
        };
        SkinnableButton b;
        b.setStyle("color", QColor(Qt::black));
        auto *skin = new WhiteCaption;
        b.setSkin(skin);
        b.setLabel("Send");
        auto *label = qobject_cast<QLabel *>(skin->part("labelDisplay"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(b.minimumSize().width() >= 21 && b.minimumSize().height() >= 21);
        QVERIFY(b.minimumSizeHint().width() >= 21);
        b.setSkin(new GreySkin(false, ButtonSkinBase::States::Push));
        QCOMPARE(b.minimumSize(), QSize(0, 0)); // the next skin asks for nothing
        auto *next = static_cast<GreySkin *>(b.skin());
        label = qobject_cast<QLabel *>(next->part("labelDisplay"));
        // The own style went with the old skin, so the button's black applies again.
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));

        b.resize(80, 30);
        // grab() paints right away, even though the button was never shown, and painting is what
        // updates the radius.
        auto redraw = [&] { (void)b.grab(); };
        redraw();
        QCOMPARE(next->cornerRadius(), 7.0); // the layout's
        b.setStyle("cornerRadius", 2);
        redraw();
        // The same value 2 has two outcomes. Here it is passed over and the layout's 7 stays, but
        // once 6 has been used and remembered, 2 is accepted.
        QCOMPARE(next->cornerRadius(), 7.0);
        b.setStyle("cornerRadius", 6);
        redraw();
        QCOMPARE(next->cornerRadius(), 6.0);
        QCOMPARE(next->rememberedCornerRadius(), 6.0);
        b.setStyle("cornerRadius", 2);
        redraw();
        QCOMPARE(next->cornerRadius(), 2.0);
    }
};

QTEST_MAIN(tst_Skins)
#include "tst_skins.moc"
