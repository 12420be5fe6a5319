#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>

#include <cstdio>

// The three screens every screenshot program draws. Each is drawn in a process of its own,
// since the scale factor must be set before the QApplication exists.
struct ScreenshotDevice
{
    const char *name;
    const char *spec;
    const char *deviceType;
    double scaleFactor;
};

inline const ScreenshotDevice kScreenshotDevices[] = {
    {"phone", "480x800@240", "phone", 1},
    {"phone480", "1080x1920@480", "phone", 1.5},
    {"tablet", "1280x800@160", "tablet", 1},
};

inline const ScreenshotDevice *screenshotDevice(const char *name)
{
    for (const ScreenshotDevice &d : kScreenshotDevices)
        if (qstrcmp(d.name, name) == 0)
            return &d;
    return nullptr;
}

// The one folder every screenshot program writes into: KERLO_SCREENSHOT_DIR when set (scripts/screenshots
// sets it), else <build>/screenshots.
inline QString screenshotDir()
{
    const QString dir = qEnvironmentVariable("KERLO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        return dir;
#ifdef KERLO_BINARY_DIR
    return QStringLiteral(KERLO_BINARY_DIR "/screenshots");
#else
    return QDir::current().filePath(QStringLiteral("screenshots"));
#endif
}

// <dir>/<screen>_<size>.png. The screen is lower-case words joined by "_", most general first
// ("screen_host_menu", "chat_panel"); the size is a device's name: phone, phone480 or tablet.
inline QString screenshotFile(const QString &screen, const QString &size,
                              const QString &dir = screenshotDir())
{
    return QDir(dir).filePath(QStringLiteral("%1_%2.png").arg(screen, size));
}

inline QString screenshotFile(const QString &screen, const ScreenshotDevice &device,
                              const QString &dir = screenshotDir())
{
    return screenshotFile(screen, QString::fromLatin1(device.name), dir);
}

using ScreenshotRenderer = int (*)(int argc, char **argv, const ScreenshotDevice &device, const QString &dir);

// --out DIR (default screenshotDir()); --render NAME draws one device in this process. Without
// --render it runs itself once per device and fails when one of them fails.
inline int screenshotMain(int argc, char **argv, QString dir, ScreenshotRenderer renderOne)
{
    const char *render = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--out") == 0)
            dir = QString::fromLocal8Bit(argv[i + 1]);
        else if (qstrcmp(argv[i], "--render") == 0)
            render = argv[i + 1];
    }
    if (render) {
        for (const ScreenshotDevice &d : kScreenshotDevices)
            if (qstrcmp(d.name, render) == 0) {
                char deviceArg[] = "--device";
                char *args[] = {argv[0], deviceArg, const_cast<char *>(d.spec), nullptr};
                return renderOne(3, args, d, dir);
            }
        return 2;
    }
    QCoreApplication app(argc, argv);
    int failures = 0;
    for (const ScreenshotDevice &d : kScreenshotDevices) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--render"), QString::fromLatin1(d.name), QStringLiteral("--out"), dir});
        if (!child.waitForFinished(60000) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            std::fprintf(stderr, "rendering %s failed\n", d.name);
            ++failures;
        }
    }
    std::printf("%s %s\n", failures ? "FAIL: screenshots in" : "PASS: screenshots in", qPrintable(dir));
    return failures ? 1 : 0;
}

inline int screenshotMain(int argc, char **argv, ScreenshotRenderer renderOne)
{
    return screenshotMain(argc, argv, screenshotDir(), renderOne);
}
