/*
 * Checks the picture constants as a set and one by one: that each is a distinct handle with its
 * own name, that its SVG loads and draws something at its natural size, and that the larger forms
 * really are larger. The last test asks one handle for pixmaps of given boxes and modes, then
 * checks that a pixmap obtained earlier is not disturbed by later requests. The tests work through
 * AssetConstants::all() or the named accessors and share no state.
 */
#include <QtTest>

#include "broadcaster/AssetConstants.h"

#include <QImage>
#include <QSet>
#include <QSvgRenderer>

class tst_AssetConstants : public QObject
{
    Q_OBJECT
private slots:
    void everyConstantIsItsOwnHandle()
    {
        const auto &all = AssetConstants::all();
        // The count is fixed on purpose of the check: adding or removing a constant means changing
        // this number too.
        QCOMPARE(all.size(), 81);
        // A set drops duplicates, so a handle listed twice makes it smaller than the list. The
        // names are checked the same way.
        QSet<const AssetImage *> seen(all.begin(), all.end());
        QCOMPARE(seen.size(), all.size());
        QSet<QString> names;
        for (const AssetImage *a : all)
            names.insert(a->name());
        QCOMPARE(names.size(), all.size());

        // Same drawing, different constants: still different handles.
        QCOMPARE(AssetConstants::IMAGE_LOGO().resourcePath(),
                 AssetConstants::IMAGE_LOGO_SMALL().resourcePath());
        QVERIFY(AssetConstants::IMAGE_LOGO() != AssetConstants::IMAGE_LOGO_SMALL());
        QVERIFY(AssetConstants::IMAGE_ASSET() != AssetConstants::IMAGE_ASSET_HIGH());
        QVERIFY(AssetConstants::ICON_PDF() == AssetConstants::ICON_PDF());
        // Compares addresses: the accessor must return a reference to the same object at each
        // call, because the pointers in all() stand for identity.
        QCOMPARE(&AssetConstants::ICON_PDF(), &AssetConstants::ICON_PDF());
        QCOMPARE(AssetConstants::ICON_PDF().name(), QStringLiteral("ICON_PDF"));
    }

    void everyPictureIsEmbeddedAndDrawsSomething()
    {
        // The SVG reader warns about anything it cannot draw.
        static QStringList svgWarnings;
        // The list is static because a message handler is a plain function pointer, so the lambda
        // cannot capture a local. Being static it outlives the call, hence the clearing.
        svgWarnings.clear();
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &ctx, const QString &msg) {
                if (qstrcmp(ctx.category, "qt.svg") == 0)
                    svgWarnings << msg;
            });
        // A failing QVERIFY2 or QCOMPARE returns from the method at once. The guard puts the
        // former handler back on that path as well.
        auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        for (const AssetImage *a : AssetConstants::all()) {
            QVERIFY2(!a->isNull(), qPrintable(a->name()));
            QSvgRenderer renderer(a->resourcePath());
            QVERIFY2(renderer.isValid(), qPrintable(a->name()));
            const QPixmap &pm = a->pixmap();
            QVERIFY2(!pm.isNull(), qPrintable(a->name()));
            // The size is compared in device-independent units, so a pixmap rendered at a higher
            // pixel ratio still matches.
            QCOMPARE((pm.deviceIndependentSize().toSize()), a->naturalSize());
            const QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
            // Samples every second pixel in both directions, so each hit stands for about four
            // pixels, and the factor 20 asks for more than a twentieth of the box. For 100 x 100
            // there are 2,500 samples: 126 hits pass, as 126 * 80 = 10,080 exceeds 10,000, while
            // 125 give exactly 10,000 and fail.
            int opaque = 0;
            for (int y = 0; y < img.height(); y += 2)
                for (int x = 0; x < img.width(); x += 2)
                    opaque += qAlpha(img.pixel(x, y)) > 128;
            // Every picture covers a fair share of its box; a broken drawing covers nothing.
            QVERIFY2(opaque * 4 * 20 > img.width() * img.height(), qPrintable(a->name()));
        }
        QVERIFY2(svgWarnings.isEmpty(), qPrintable(svgWarnings.join(QLatin1Char('\n'))));
    }

    void highResolutionFormsAreLarger()
    {
        // The smaller form comes first in each pair. IMAGE_LOGO appears on both sides, as the
        // larger form of IMAGE_LOGO_SMALL and the smaller form of IMAGE_LOGO_HIGH.
        const QList<QPair<const AssetImage *, const AssetImage *>> pairs = {
            {&AssetConstants::IMAGE_BROADCAST_START(), &AssetConstants::IMAGE_BROADCAST_START_HIGH()},
            {&AssetConstants::IMAGE_BROADCAST_STOP(), &AssetConstants::IMAGE_BROADCAST_STOP_HIGH()},
            {&AssetConstants::IMAGE_TERMINATE(), &AssetConstants::IMAGE_TERMINATE_HIGH()},
            {&AssetConstants::IMAGE_ASSET(), &AssetConstants::IMAGE_ASSET_HIGH()},
            {&AssetConstants::IMAGE_INVITE(), &AssetConstants::IMAGE_INVITE_HIGH()},
            {&AssetConstants::IMAGE_SWITCH_CAMERA(), &AssetConstants::IMAGE_SWITCH_CAMERA_HIGH()},
            {&AssetConstants::IMAGE_LOGO(), &AssetConstants::IMAGE_LOGO_HIGH()},
            {&AssetConstants::IMAGE_LOGO_BETA(), &AssetConstants::IMAGE_LOGO_BETA_HIGH()},
            {&AssetConstants::IMAGE_LOGO_GUY(), &AssetConstants::IMAGE_LOGO_GUY_HIGH()},
            {&AssetConstants::IMAGE_LOGO_SMALL(), &AssetConstants::IMAGE_LOGO()},
            {&AssetConstants::ICON_INFO_SMALL(), &AssetConstants::ICON_INFO()},
        };
        for (const auto &p : pairs) {
            QVERIFY2(p.second->width() > p.first->width(), qPrintable(p.second->name()));
            QVERIFY2(p.second->height() > p.first->height(), qPrintable(p.second->name()));
        }
    }

    void rendersForTheBoxItIsGiven_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("expected");
        // The logo is 400 x 355.
        QTest::newRow("stretch") << int(Qt::IgnoreAspectRatio) << QSize(100, 100) << QSize(100, 100);
        // The width limits the scale to 200 / 400 = 0.5, which gives a height of 177.5; the
        // expected 177 drops the fraction.
        QTest::newRow("fit") << int(Qt::KeepAspectRatio) << QSize(200, 400) << QSize(200, 177);
        // Covering the box needs a scale of 400 / 355, about 451 x 400, yet the result must have
        // the size of the box, not of the scaled picture.
        QTest::newRow("cover") << int(Qt::KeepAspectRatioByExpanding) << QSize(200, 400) << QSize(200, 400);
    }
    void rendersForTheBoxItIsGiven()
    {
        QFETCH(int, mode);
        QFETCH(QSize, box);
        QFETCH(QSize, expected);
        const QPixmap pm = AssetConstants::IMAGE_LOGO().pixmap(box, Qt::AspectRatioMode(mode));
        QCOMPARE(pm.deviceIndependentSize().toSize(), expected);
        // A default QSize is invalid, and asking for it must give a null pixmap rather than the
        // natural size.
        QVERIFY(AssetConstants::IMAGE_LOGO().pixmap(QSize()).isNull());
        // A handle can stand where a pixmap is expected, and what it gives stays valid while
        // the picture is drawn at many other sizes.
        const QPixmap &asPixmap = AssetConstants::ICON_LINK();
        // The cache key identifies a pixmap's contents, so an unchanged key after the forty other
        // renderings shows that the first one was neither redrawn nor replaced.
        const qint64 key = asPixmap.cacheKey();
        for (int side = 1; side <= 40; ++side)
            QCOMPARE(AssetConstants::ICON_LINK().pixmap(QSize(side, side)).width(), side);
        QCOMPARE(asPixmap.cacheKey(), key);
        QCOMPARE(asPixmap.deviceIndependentSize().toSize(), QSize(48, 48));
    }
};

QTEST_MAIN(tst_AssetConstants)
#include "tst_assetconstants.moc"
