#pragma once

#include "support/LabelFit.h"
#include "support/ScreenshotDevices.h"

#include "broadcaster/BroadcasterConfig.h"
#include "broadcaster/skin/AppStyleSheet.h"
#include "broadcaster/util/AppFonts.h"
#include "broadcaster/util/ApplicationCache.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/ui/PopUpContainer.h"
#include "platform/ui/Skin.h"
#include "platform/ui/ViewNavigator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include <cstdio>

// One device's screenshot process, opened as the app opens: the device's scale, the app's fonts and
// style sheet, no fades or slides, and a configuration record of the device's class in the
// application-wide state with the device's scale factor. Qt 6.4 does not scale painting below a
// pixel ratio of 1 (only the geometry), so a profile under 240 dpi is drawn at layout size and
// reduced to the device's pixels when grabbed.
//
//     int renderOne(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
//     {
//         ScreenshotSession session(argc, argv, device, dir);
//         QWidget screen;
//         screen.resize(session.logical());
//         ...
//         session.save(screen, QStringLiteral("my_screen"));   // <dir>/my_screen_<size>.png
//         return session.exitCode();
//     }
class ScreenshotSession
{
public:
    ScreenshotSession(int argc, char **argv, const ScreenshotDevice &device, const QString &dir)
        : device(device), dir(dir), m_argc(argc), m_reduce(open(argc, argv, device)), app(m_argc, argv)
    {
        AppFonts::registerFamilies();
        AppStyleSheet::install();
        Skin::setDefaultFadeDuration(0);
        PopUpContainer::setFadeDurationForTest(0);
        ViewNavigator::setTransitionDurationForTest(0);
        config = new BroadcasterConfig;
        config->setDeviceType(QString::fromLatin1(device.deviceType));
        ApplicationCache::setConfiguration(config);
        ApplicationCache::setScaleFactor(device.scaleFactor);
        QDir().mkpath(dir);
    }

    const ScreenshotDevice &device;
    const QString dir;

private:
    int m_argc;
    bool m_reduce;

public:
    QApplication app;
    // Owned by the application-wide state; a program may replace it there.
    BroadcasterConfig *config = nullptr;

    bool tablet() const { return qstrcmp(device.deviceType, "tablet") == 0; }
    // The screen in layout units, and in the device's pixels.
    QSize logical() const { return DeviceProfile::current().logicalSize(); }
    QSize pixels() const { return DeviceProfile::current().pixelSize(); }

    // Runs the event loop for a while, for layouts, pictures and queued calls to settle.
    static void settle(int ms = 300)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    // The widget at the device's pixels, once the events have settled.
    QImage grab(QWidget &w, int settleMs = 300) const
    {
        settle(settleMs);
        const QImage shot = w.grab().toImage();
        if (!m_reduce)
            return shot;
        const qreal shrink = qreal(pixels().width()) / logical().width();
        const QSize size = w.size() == logical() ? pixels() : (QSizeF(shot.size()) * shrink).toSize();
        return shot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    // Writes <dir>/<screen>_<size>.png; a failure is told on stderr and makes exitCode() 1.
    bool save(const QImage &shot, const QString &screen)
    {
        if (shot.isNull() || !shot.save(screenshotFile(screen, device, dir))) {
            std::fprintf(stderr, "%s: %s not written\n", device.name, qPrintable(screen));
            m_failed = true;
            return false;
        }
        return true;
    }
    // The widget's shot, and the label fit check of its visible labels and buttons (LabelFit.h).
    bool save(QWidget &w, const QString &screen, int settleMs = 300)
    {
        const bool written = save(grab(w, settleMs), screen);
        checkLabels(w, screen);
        return written;
    }

    // Every visible single-line label and button under w shows its whole text; each one that does
    // not is told on stderr and makes exitCode() 1.
    bool checkLabels(QWidget &w, const QString &screen)
    {
        const QStringList faults = LabelFit::faults(&w);
        for (const QString &f : faults)
            std::fprintf(stderr, "%s: %s: text does not fit: %s\n", device.name, qPrintable(screen),
                         qPrintable(f));
        if (!faults.isEmpty())
            m_failed = true;
        return faults.isEmpty();
    }

    // A check of the program's own; false makes exitCode() 1.
    void expect(bool ok, const QString &what)
    {
        if (!ok) {
            std::fprintf(stderr, "%s: %s\n", device.name, qPrintable(what));
            m_failed = true;
        }
    }

    int exitCode() const { return m_failed ? 1 : 0; }

private:
    static bool open(int argc, char **argv, const ScreenshotDevice &device)
    {
        const DeviceProfile profile = *DeviceProfile::parse(QString::fromLatin1(device.spec));
        const bool reduce = profile.dpi < 240;
        if (reduce)
            DeviceProfile::setCurrent(profile);
        else
            DeviceProfile::applyBeforeApplication(argc, argv);
        return reduce;
    }

    bool m_failed = false;
};
