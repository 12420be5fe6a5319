#include "platform/runtime/DeviceProfile.h"

#include <QRegularExpression>

#include <cstring>

namespace {
DeviceProfile &currentProfile()
{
    static DeviceProfile profile;
    return profile;
}

constexpr int kMaxPixels = 16384;
constexpr int kMinDpi = 60;
constexpr int kMaxDpi = 960;
} // namespace

std::optional<DeviceProfile> DeviceProfile::parse(const QString &spec)
{
    const QString s = spec.trimmed().toLower();
    if (s == QLatin1String("phone"))
        return DeviceProfile{480, 800, 240, QStringLiteral("phone")};
    if (s == QLatin1String("tablet"))
        return DeviceProfile{1280, 800, 160, QStringLiteral("tablet")};
    static const QRegularExpression re(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})@([0-9]{1,4})$"));
    const auto m = re.match(s);
    if (!m.hasMatch())
        return std::nullopt;
    DeviceProfile p;
    p.width = m.captured(1).toInt();
    p.height = m.captured(2).toInt();
    p.dpi = m.captured(3).toInt();
    if (p.width < 1 || p.height < 1 || p.width > kMaxPixels || p.height > kMaxPixels || p.dpi < kMinDpi ||
        p.dpi > kMaxDpi)
        return std::nullopt;
    p.name = s;
    return p;
}

bool DeviceProfile::applyBeforeApplication(int argc, char **argv)
{
    QString spec;
    bool given = false;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (std::strcmp(a, "--device") == 0 || std::strcmp(a, "-device") == 0) {
            given = true;
            spec = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
            ++i;
        } else if (std::strncmp(a, "--device=", 9) == 0) {
            given = true;
            spec = QString::fromLocal8Bit(a + 9);
        }
    }
    bool ok = true;
    DeviceProfile profile;
    if (given) {
        if (auto p = parse(spec))
            profile = *p;
        else
            ok = false;
    }
    setCurrent(profile);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(profile.scaleFactor(), 'g', 6));
    return ok;
}

DeviceProfile DeviceProfile::current()
{
    return currentProfile();
}

void DeviceProfile::setCurrent(const DeviceProfile &profile)
{
    currentProfile() = profile;
}

QSize DeviceProfile::logicalSize() const
{
    return QSize(qRound(width * 240.0 / dpi), qRound(height * 240.0 / dpi));
}
