#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// One embedded picture of the image catalogue. Each catalogue constant is its own instance, so
// handles compare by identity: two constants never compare equal, even where they draw the same
// file. The drawing is an SVG rendered on demand at the size a layout asks for, sharp at the
// screen's pixel ratio.
class AssetImage
{
public:
    AssetImage(const char *name, const char *fileName, QSize naturalSize);
    AssetImage(const AssetImage &) = delete;
    AssetImage &operator=(const AssetImage &) = delete;

    QString name() const { return QString::fromLatin1(m_name); }
    QString resourcePath() const;
    // The size (device-independent pixels) at which the picture is drawn unless a layout asks otherwise.
    QSize naturalSize() const { return m_naturalSize; }
    QSize size() const { return m_naturalSize; }
    int width() const { return m_naturalSize.width(); }
    int height() const { return m_naturalSize.height(); }
    bool isNull() const;

    // The picture at its natural size.
    const QPixmap &pixmap() const;
    // The picture drawn for a box of the given size: stretched, fitted inside (the result may be
    // smaller than the box) or covering it (the result is cropped to the box, centred).
    QPixmap pixmap(const QSize &size, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    // The same drawing made for one use and kept in no cache: for a large picture painted once.
    QPixmap pixmapOnce(const QSize &size, Qt::AspectRatioMode mode = Qt::KeepAspectRatio) const;
    QPixmap scaled(const QSize &size, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio) const
    {
        return pixmap(size, mode);
    }
    QPixmap scaled(int w, int h, Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio) const
    {
        return pixmap(QSize(w, h), mode);
    }
    QIcon icon() const;

    operator const QPixmap &() const { return pixmap(); }

    bool operator==(const AssetImage &other) const { return this == &other; }
    bool operator!=(const AssetImage &other) const { return this != &other; }

private:
    static void dropRenderedPixmaps();
    QPixmap render(const QSize &logical, Qt::AspectRatioMode mode) const;

    const char *m_name;
    const char *m_fileName;
    QSize m_naturalSize;
    mutable QPixmap m_natural;
    mutable QHash<quint64, QPixmap> m_cache;
};
