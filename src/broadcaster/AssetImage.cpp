#include "broadcaster/AssetImage.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

// Outside any namespace, as the resource system requires.
static void initAssetResources()
{
    Q_INIT_RESOURCE(assets);
}

namespace {
void ensureResources()
{
    static const bool done = (initAssetResources(), true);
    Q_UNUSED(done);
}

QList<const AssetImage *> &registry()
{
    static QList<const AssetImage *> images;
    return images;
}

bool g_dropArmed = false;

qreal screenPixelRatio()
{
    return qGuiApp ? qMax<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
}

QHash<QString, QSvgRenderer *> &renderers()
{
    static QHash<QString, QSvgRenderer *> byPath;
    return byPath;
}

// Kept until the application ends.
void releaseRenderers()
{
    qDeleteAll(renderers());
    renderers().clear();
}

// Renderers are kept per file: several constants may draw the same file.
QSvgRenderer *rendererFor(const QString &path)
{
    static const bool releasedAtExit = (qAddPostRoutine(releaseRenderers), true);
    Q_UNUSED(releasedAtExit);
    auto it = renderers().constFind(path);
    if (it != renderers().constEnd())
        return *it;
    auto *renderer = new QSvgRenderer(path);
    renderers().insert(path, renderer);
    return renderer;
}

quint64 cacheKey(const QSize &size, Qt::AspectRatioMode mode, qreal ratio)
{
    return (quint64(quint16(size.width())) << 40) | (quint64(quint16(size.height())) << 24) |
           (quint64(mode & 0xff) << 16) | quint64(quint16(qRound(ratio * 100)));
}
} // namespace

AssetImage::AssetImage(const char *name, const char *fileName, QSize naturalSize)
    : m_name(name), m_fileName(fileName), m_naturalSize(naturalSize)
{
    registry().append(this);
}

void AssetImage::dropRenderedPixmaps()
{
    g_dropArmed = false;
    for (const AssetImage *image : registry()) {
        image->m_natural = QPixmap();
        image->m_cache.clear();
    }
}

QString AssetImage::resourcePath() const
{
    return QStringLiteral(":/broadcaster/assets/") + QString::fromLatin1(m_fileName);
}

bool AssetImage::isNull() const
{
    ensureResources();
    return !QFile::exists(resourcePath());
}

const QPixmap &AssetImage::pixmap() const
{
    // Kept apart from the sized cache, which may be dropped: callers hold this one by reference.
    const qreal ratio = screenPixelRatio();
    if (m_natural.isNull() || !qFuzzyCompare(m_natural.devicePixelRatio(), ratio))
        m_natural = render(m_naturalSize, Qt::IgnoreAspectRatio);
    return m_natural;
}

QPixmap AssetImage::pixmap(const QSize &size, Qt::AspectRatioMode mode) const
{
    if (size.isEmpty())
        return QPixmap();
    const quint64 key = cacheKey(size, mode, screenPixelRatio());
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    // Only pictures at a handful of layout sizes are asked for; keep the cache from growing
    // without bound when a caller asks for every size of a resize.
    if (m_cache.size() > 32)
        m_cache.clear();
    return m_cache.insert(key, render(size, mode)).value();
}

QPixmap AssetImage::pixmapOnce(const QSize &size, Qt::AspectRatioMode mode) const
{
    return size.isEmpty() ? QPixmap() : render(size, mode);
}

QIcon AssetImage::icon() const
{
    QIcon icon;
    icon.addPixmap(pixmap());
    return icon;
}

QPixmap AssetImage::render(const QSize &box, Qt::AspectRatioMode mode) const
{
    if (!qGuiApp)
        return QPixmap();
    ensureResources();
    // Pixmaps must not outlive the GUI application: they are dropped as it ends.
    if (!g_dropArmed) {
        g_dropArmed = true;
        qAddPostRoutine(&AssetImage::dropRenderedPixmaps);
    }
    QSvgRenderer *renderer = rendererFor(resourcePath());
    if (!renderer->isValid())
        return QPixmap();

    // Where the drawing goes inside the result, in device-independent pixels.
    QSize drawn = m_naturalSize.scaled(box, mode);
    QSize result = mode == Qt::KeepAspectRatio ? drawn : box;
    const qreal ratio = screenPixelRatio();
    QPixmap pm(QSize(qCeil(result.width() * ratio), qCeil(result.height() * ratio)));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target(
        QPointF((result.width() - drawn.width()) / 2.0, (result.height() - drawn.height()) / 2.0),
        QSizeF(drawn));
    renderer->render(&painter, target);
    return pm;
}
