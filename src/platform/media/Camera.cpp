#include "platform/media/Camera.h"

#include "platform/media/CameraPosition.h"
#include "platform/media/QtCamera.h"
#include "platform/media/SyntheticCamera.h"

#include <QCameraDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QVector>

#include <algorithm>

namespace {

struct Registry
{
    QString spec;
    bool built = false;
    bool useQt = false;
    QStringList names;
    QStringList positions;
    QVector<QPointer<Camera>> cameras;
};

Registry &registry()
{
    static Registry r;
    return r;
}

// The cameras live until the application ends (or the synthetic set changes).
void releaseAll()
{
    Registry &r = registry();
    for (const QPointer<Camera> &c : std::as_const(r.cameras))
        delete c.data();
    r.cameras.clear();
    r.built = false;
}

void build()
{
    Registry &r = registry();
    if (r.built)
        return;
    static const bool releasedAtExit = (qAddPostRoutine(releaseAll), true);
    Q_UNUSED(releasedAtExit);
    r.built = true;
    r.names.clear();
    r.positions.clear();
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    r.useQt = !devices.isEmpty();
    if (r.useQt) {
        for (const QCameraDevice &d : devices) {
            r.names << d.description();
            r.positions << (d.position() == QCameraDevice::FrontFace  ? CameraPosition::FRONT
                            : d.position() == QCameraDevice::BackFace ? CameraPosition::BACK
                                                                      : CameraPosition::UNKNOWN);
        }
    } else {
        QString spec = r.spec.trimmed();
        if (spec.isEmpty())
            spec = QStringLiteral("front,back");
        if (spec.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) {
            for (const QString &rawEntry : spec.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString entry = rawEntry.trimmed();
                const int colon = entry.indexOf(QLatin1Char(':'));
                const QString pos = (colon < 0 ? entry : entry.left(colon)).trimmed().toLower();
                QString name = colon < 0 ? QString() : entry.mid(colon + 1).trimmed();
                QString position = CameraPosition::UNKNOWN;
                if (pos == CameraPosition::FRONT || pos == CameraPosition::BACK)
                    position = pos;
                if (name.isEmpty())
                    name = QStringLiteral("Synthetic %1 camera").arg(pos.isEmpty() ? position : pos);
                // Names must tell cameras apart: a camera switch compares them.
                QString unique = name;
                for (int n = 2; r.names.contains(unique); ++n)
                    unique = QStringLiteral("%1 %2").arg(name).arg(n);
                r.names << unique;
                r.positions << position;
            }
        }
    }
    r.cameras = QVector<QPointer<Camera>>(r.names.size());
}

} // namespace

Camera::Camera(const QString &name, int index, const QString &position)
    : m_name(name), m_index(index), m_position(position)
{
}

Camera::~Camera() = default;

QStringList Camera::names()
{
    build();
    return registry().names;
}

int Camera::count()
{
    build();
    return registry().names.size();
}

Camera *Camera::getCamera(int index)
{
    build();
    Registry &r = registry();
    if (index < 0 || index >= r.names.size())
        return nullptr;
    if (!r.cameras[index]) {
        Camera *cam = nullptr;
        if (r.useQt)
            cam = new QtCamera(QMediaDevices::videoInputs().value(index), r.names[index], index,
                               r.positions[index]);
        else
            cam = new SyntheticCamera(r.names[index], index, r.positions[index]);
        r.cameras[index] = cam;
    }
    return r.cameras[index];
}

void Camera::configureSynthetic(const QString &spec)
{
    releaseAll();
    registry().spec = spec;
}

QString Camera::syntheticSpec()
{
    return registry().spec;
}

void Camera::setMode(int width, int height, int fps)
{
    // 4:2:0 coding needs even sizes; keep within what the codec level can carry.
    auto even = [](int v, int lo, int hi) { return std::clamp(v, lo, hi) & ~1; };
    m_width = even(width, 16, 1920);
    m_height = even(height, 16, 1088);
    m_fps = std::clamp(fps, 1, 60);
    applyMode();
    emit modeChanged();
}

void Camera::setQuality(int bandwidth, int quality)
{
    m_bandwidth = std::max(0, bandwidth);
    m_quality = std::clamp(quality, 0, 100);
}

void Camera::setKeyFrameInterval(int frames)
{
    m_keyFrameInterval = std::clamp(frames, 1, 300);
}

void Camera::acquire()
{
    if (m_users++ == 0)
        startCapture();
}

void Camera::release()
{
    if (m_users <= 0)
        return;
    if (--m_users == 0)
        stopCapture();
}
