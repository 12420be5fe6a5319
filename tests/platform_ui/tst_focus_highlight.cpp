#include "platform/ui/FocusHighlight.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/ScrollerSkin.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Marks a band of its area during the outline capture, as a skin with a shape of its own would.
class BandSkin : public ScrollerSkin
{
public:
    void paint(QPainter &painter, const QRect &rect) override
    {
        if (isCapturing())
            painter.fillRect(rect.adjusted(10, 20, -10, -20), Qt::black);
    }
};
} // namespace

// The frame around a scrolling list or text while a key gave it the focus.
class tst_FocusHighlight : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        QWidget window;
        QPushButton *before = new QPushButton(QStringLiteral("before"), &window);
        QPlainTextEdit *text = new QPlainTextEdit(&window);
        Scroller *scroller = nullptr;

        explicit Fixture(ScrollerSkin *skin)
        {
            auto *column = new QVBoxLayout(&window);
            column->addWidget(before);
            column->addWidget(text);
            scroller = Scroller::attach(text, skin);
            window.resize(300, 400);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            window.activateWindow();
            before->setFocus(Qt::OtherFocusReason);
        }
    };

private slots:
    void shownForKeysNotForTaps()
    {
        Fixture f(new ScrollerSkin);
        FocusHighlight *highlight = f.scroller->focusHighlight();
        QVERIFY(highlight && !highlight->isVisible());

        f.text->setFocus(Qt::TabFocusReason);
        QVERIFY(highlight->isVisible());
        // A skin that draws no outline: the whole area.
        QCOMPARE(highlight->frameRect(), f.text->rect());
        QCOMPARE(highlight->color(), QColor(0x3b, 0x60, 0x7d));
        QVERIFY(highlight->testAttribute(Qt::WA_TransparentForMouseEvents));

        f.before->setFocus(Qt::BacktabFocusReason);
        QVERIFY(!highlight->isVisible());

        // A tap gives the focus without a frame, as on a touch screen.
        QTest::mouseClick(f.text->viewport(), Qt::LeftButton);
        QVERIFY(f.text->hasFocus());
        QVERIFY(!highlight->isVisible());
    }

    void followsTheSkinsOutlineAndFocusColour()
    {
        Fixture f(new BandSkin);
        f.scroller->setStyle(QStringLiteral("focusColor"), QColor(Qt::red));
        f.text->setFocus(Qt::TabFocusReason);
        FocusHighlight *highlight = f.scroller->focusHighlight();
        const QRect viewport = f.text->viewport()->geometry();
        QCOMPARE(highlight->frameRect(), viewport.adjusted(10, 20, -10, -20));
        QCOMPARE(highlight->color(), QColor(Qt::red));
        // Drawn on the frame, nothing inside it.
        QImage shot(highlight->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::transparent);
        highlight->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect frame = highlight->frameRect();
        QCOMPARE(shot.pixelColor(frame.left(), frame.center().y()), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(frame.center()).alpha(), 0);
    }
};

QTEST_MAIN(tst_FocusHighlight)
#include "tst_focus_highlight.moc"
