#include "platform/media/Camera.h"
#include "platform/media/FlvPacker.h"
#include "platform/media/H264Encoder.h"
#include "platform/media/MediaReceiver.h"
#include "platform/media/display/VideoDisplay.h"

#include <QPainter>
#include <QtTest>

namespace {
// A camera whose pictures the test hands in.
class StillCamera : public Camera
{
public:
    StillCamera() : Camera(QStringLiteral("still"), 9, QStringLiteral("front")) {}
    void deliver(const QImage &img) { emit frameCaptured(img, 0); }
    int starts = 0;
    int stops = 0;

protected:
    void startCapture() override { ++starts; }
    void stopCapture() override { ++stops; }
};

// Quadrants: red top left, green top right, blue bottom left, white bottom right.
QImage quadrants(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, Qt::red);
    p.fillRect(w / 2, 0, w - w / 2, h / 2, Qt::green);
    p.fillRect(0, h / 2, w / 2, h - h / 2, Qt::blue);
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, Qt::white);
    return img;
}

QString colourName(QRgb c)
{
    auto on = [](int v) { return v > 160; };
    auto off = [](int v) { return v < 90; };
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (on(r) && on(g) && on(b))
        return "white";
    if (on(r) && off(g) && off(b))
        return "red";
    if (off(r) && on(g) && off(b))
        return "green";
    if (off(r) && off(g) && on(b))
        return "blue";
    if (off(r) && off(g) && off(b))
        return "black";
    return QStringLiteral("other(%1,%2,%3)").arg(r).arg(g).arg(b);
}

// Colours at the four points a quarter in from each corner, then the centre-left edge.
QStringList probe(const QImage &img, const QList<QPoint> &points)
{
    QStringList out;
    for (const QPoint &pt : points)
        out << colourName(img.pixel(pt));
    return out;
}
} // namespace

class TestMediaDisplay : public QObject
{
    Q_OBJECT
private slots:
    void scaleAndRotation_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QStringList>("colours");
        // Display 200x100.
        const QList<QPoint> corners{{20, 10}, {180, 10}, {20, 90}, {180, 90}};
        QTest::newRow("stretch") << "stretch" << 0 << QSize(40, 40) << corners
                                 << QStringList{"red", "green", "blue", "white"};
        QTest::newRow("stretch 90") << "stretch" << 90 << QSize(40, 40) << corners
                                    << QStringList{"blue", "red", "white", "green"};
        QTest::newRow("stretch -90") << "stretch" << -90 << QSize(40, 40) << corners
                                     << QStringList{"green", "white", "red", "blue"};
        QTest::newRow("stretch 180") << "stretch" << 180 << QSize(40, 40) << corners
                                     << QStringList{"white", "blue", "green", "red"};
        // A square picture keeps its aspect: 100x100 in the middle, bars at the sides.
        QTest::newRow("letterbox") << "letterbox" << 0 << QSize(40, 40)
                                   << QList<QPoint>{{20, 50}, {60, 20}, {140, 80}, {180, 50}}
                                   << QStringList{"black", "red", "white", "black"};
        // A 4:3 picture turned a quarter: 75 wide by 100 high, centred.
        QTest::newRow("letterbox 90")
            << "letterbox" << 90 << QSize(80, 60) << QList<QPoint>{{55, 50}, {70, 10}, {130, 10}, {145, 50}}
            << QStringList{"black", "blue", "red", "black"};
        // Zoom fills the display and cuts the picture's top and bottom.
        QTest::newRow("zoom") << "zoom" << 0 << QSize(40, 40) << corners
                              << QStringList{"red", "green", "blue", "white"};
    }

    void scaleAndRotation()
    {
        QFETCH(QString, mode);
        QFETCH(int, rotation);
        QFETCH(QSize, picture);
        QFETCH(QList<QPoint>, points);
        QFETCH(QStringList, colours);
        QWidget top;
        top.resize(200, 100);
        VideoDisplay display(&top);
        display.setGeometry(0, 0, 200, 100);
        display.setSource(StreamingVideoSource::emptyLive());
        display.setScaleMode(mode);
        display.setRotation(rotation);
        StillCamera cam;
        display.attachCamera(&cam);
        cam.deliver(quadrants(picture.width(), picture.height()));
        QCOMPARE(display.framesShown(), 1);
        const QImage shot = display.grab().toImage();
        QCOMPARE(probe(shot, points), colours);
    }

    // The display is a plain widget: no native window even when shown in one.
    void noNativeWindow()
    {
        QWidget top;
        top.resize(100, 100);
        VideoDisplay display(&top);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        QCOMPARE(display.internalWinId(), WId(0));
        QVERIFY(!display.testAttribute(Qt::WA_NativeWindow));
    }

    // Pictures show only in live mode and while not stopped; the camera runs
    // while attached and is released on detach and destruction.
    void liveModeStopAndAttachments()
    {
        StillCamera cam;
        {
            VideoDisplay display;
            display.resize(40, 40);
            display.setAutoPlay(false);
            display.attachCamera(&cam);
            QCOMPARE(cam.starts, 1);
            cam.deliver(quadrants(8, 8));
            QCOMPARE(display.framesShown(), 0); // no live source yet
            display.setSource(StreamingVideoSource::emptyLive());
            cam.deliver(quadrants(8, 8));
            QCOMPARE(display.framesShown(), 1);
            display.stop();
            QVERIFY(display.currentImage().isNull());
            cam.deliver(quadrants(8, 8));
            QCOMPARE(display.framesShown(), 1);
            display.play();
            cam.deliver(quadrants(8, 8));
            QCOMPARE(display.framesShown(), 2);
            display.attachCamera(nullptr);
            QCOMPARE(cam.stops, 1);
            QVERIFY(display.currentImage().isNull());
            cam.deliver(quadrants(8, 8));
            QCOMPARE(display.framesShown(), 2);
            display.attachCamera(&cam);
            QCOMPARE(cam.starts, 2);
        }
        QCOMPARE(cam.stops, 2);
    }

    // A played stream's decoded pictures; the last one shows at once on attach.
    void receiverPictures()
    {
        H264Encoder enc;
        QVERIFY(enc.open(H264Encoder::Settings()));
        const auto frames = enc.encode(quadrants(320, 240), 0);
        auto *rx = new MediaReceiver;
        rx->setAudioEnabled(false);
        rx->receiveVideo(0, FlvPacker::avcSequenceHeader(enc.configurationRecord().encode()));
        rx->receiveVideo(0, FlvPacker::avcFrame(frames[0].nals, true));
        VideoDisplay display;
        display.resize(200, 100);
        display.setScaleMode(VideoDisplay::STRETCH);
        display.setSource(StreamingVideoSource::emptyLive());
        display.attachReceiver(rx);
        QCOMPARE(display.framesShown(), 1);
        QCOMPARE(probe(display.grab().toImage(), {{20, 10}, {180, 90}}), (QStringList{"red", "white"}));
        delete rx; // the played stream goes away first
        QVERIFY(!display.receiver());
        display.attachReceiver(nullptr);
        QVERIFY(display.currentImage().isNull());
    }
};

QTEST_MAIN(TestMediaDisplay)
#include "tst_media_display.moc"
