/*
 * Maps requested path segments to a file under one root folder, and supplies the URL encoding and
 * content type for such files. The root is kept in canonical form, because resolve() compares
 * canonical paths by prefix.
 */
#include "web/core/DocumentLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

DocumentLibrary::DocumentLibrary(const QString &root)
{
    if (!root.isEmpty()) {
        QDir().mkpath(root);
        // Empty when the folder could not be made; resolve() then refuses every path.
        m_root = QFileInfo(root).canonicalFilePath();
    }
}

QString DocumentLibrary::resolve(const QStringList &segments) const
{
    if (m_root.isEmpty() || segments.isEmpty() || segments.size() > 16)
        return {};
    for (const QString &s : segments) {
        // The leading dot rules out ".." as well as hidden names.
        if (s.isEmpty() || s.startsWith('.') || s.contains('/') || s.contains('\\') || s.contains(QChar(0)))
            return {};
    }
    const QFileInfo info(m_root + '/' + segments.join('/'));
    const QString canonical = info.canonicalFilePath();
    // The added slash matters: with root /srv/lib, the path /srv/library/a would otherwise match.
    if (canonical.isEmpty() || !canonical.startsWith(m_root + '/'))
        return {};
    const QFileInfo target(canonical);
    if (!target.isFile() || !target.isReadable())
        return {};
    return canonical;
}

QString DocumentLibrary::encodePath(const QString &relativePath)
{
    // Splitting first keeps the slashes: "a b/c" becomes "a%20b/c".
    QStringList parts = relativePath.split('/', Qt::SkipEmptyParts);
    for (QString &p : parts)
        p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    return parts.join('/');
}

QByteArray DocumentLibrary::contentType(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == "png")
        return "image/png";
    if (suffix == "jpg" || suffix == "jpeg")
        return "image/jpeg";
    if (suffix == "gif")
        return "image/gif";
    if (suffix == "bmp")
        return "image/bmp";
    if (suffix == "mp4")
        return "video/mp4";
    if (suffix == "mp3")
        return "audio/mpeg";
    if (suffix == "pdf")
        return "application/pdf";
    return "application/octet-stream";
}
