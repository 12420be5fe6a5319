#pragma once

#include <QCoreApplication>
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

using ScreenshotRenderer = int (*)(int argc, char **argv, const ScreenshotDevice &device, const QString &dir);

// --out DIR (default dir); --render NAME draws one device in this process. Without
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
