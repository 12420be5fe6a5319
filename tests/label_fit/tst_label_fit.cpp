/*
 * Puts one label, push button or check box into a small window and compares what LabelFit::faults
 * reports with the verdict the table expects. Each row gives a kind, a text, a width and whether
 * the text fits; the test method turns the kind into a widget. The check is run on the root
 * window, so it has to reach the child by itself.
 */
#include "support/LabelFit.h"

#include <QtTest>

// The check itself: what it takes for clipped text, and what it leaves alone.
class TstLabelFit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before findsClippedText and calls that method once per row. The column
    // names and types must match the QFETCH lines there.
    void findsClippedText_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fits");
        const QString longText = QStringLiteral("Audience Attendee List Disabled");
        QTest::newRow("label with room") << "label" << longText << 400 << true;
        QTest::newRow("label too narrow") << "label" << longText << 60 << false;
        // The 0 here and in the icon row is never used: the test works out those widths from the
        // widget's font.
        QTest::newRow("margin takes the room") << "label-margin" << longText << 0 << false;
        // Only the second line is too wide, so measuring just the first would miss it.
        QTest::newRow("second line too wide")
            << "label" << QStringLiteral("Host\n") + longText << 80 << false;
        QTest::newRow("wrapping label") << "wrap" << longText << 60 << true;
        QTest::newRow("hidden label") << "hidden" << longText << 60 << true;
        // A text that already ends in an ellipsis counts as cut however wide the label is. The
        // "elides" row has the same text and passes because markElides was called on its label.
        QTest::newRow("cut with an ellipsis")
            << "label" << QStringLiteral("Audience Att\u2026") << 400 << false;
        QTest::newRow("cut on purpose") << "elides" << QStringLiteral("Audience Att\u2026") << 400 << true;
        QTest::newRow("rich text measured as drawn") << "label"
                                                     << "<b>" + longText + "</b>" << 60 << false;
        QTest::newRow("rich text markup is no width") << "label"
                                                      << "<b>Chat</b>" << 100 << true;
        QTest::newRow("button with room") << "button" << QStringLiteral("Join broadcast") << 300 << true;
        QTest::newRow("button too narrow") << "button" << QStringLiteral("Join broadcast") << 50 << false;
        QTest::newRow("the icon takes the room") << "button-icon" << QStringLiteral("Join") << 0 << false;
        QTest::newRow("check box too narrow") << "check" << QStringLiteral("Remember me") << 30 << false;
    }

    void findsClippedText()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, fits);
        QWidget root;
        root.resize(600, 200);
        QWidget *w = nullptr;
        if (kind == QLatin1String("button") || kind == QLatin1String("button-icon")) {
            auto *b = new QPushButton(text, &root);
            if (kind == QLatin1String("button-icon")) {
                QPixmap icon(64, 64);
                icon.fill(Qt::red);
                b->setIcon(icon);
                // The width set next leaves 24 pixels beside the text, far less than the 64 the
                // icon needs.
                b->setIconSize(QSize(64, 64));
                // Room for the text alone, not for the icon beside it.
                width = b->fontMetrics().horizontalAdvance(text) + 24;
            }
            w = b;
        } else if (kind == QLatin1String("check")) {
            w = new QCheckBox(text, &root);
        } else {
            auto *l = new QLabel(text, &root);
            l->setWordWrap(kind == QLatin1String("wrap"));
            if (kind == QLatin1String("elides"))
                LabelFit::markElides(l);
            // The margin applies on both sides and takes 40 pixels. With a width of text plus 10,
            // the text is left 30 pixels short, although it would fit without the margin.
            if (kind == QLatin1String("label-margin")) {
                l->setMargin(20);
                width = l->fontMetrics().horizontalAdvance(text) + 10;
            }
            // Hiding the label explicitly before root.show() keeps it hidden, since showing a
            // parent does not show such children.
            if (kind == QLatin1String("hidden"))
                l->hide();
            w = l;
        }
        w->setGeometry(0, 0, width, 40);
        root.show();
        const QStringList faults = LabelFit::faults(&root);
        // Both directions are tested: a fault where none is expected, and silence where one is. In
        // the second case the message is empty, so the row name has to tell what failed.
        QVERIFY2(faults.isEmpty() == fits, qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TstLabelFit)
#include "tst_label_fit.moc"
