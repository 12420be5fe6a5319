#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The folder of document files, and the safe mapping from a requested path to a file inside it.
class DocumentLibrary
{
public:
    explicit DocumentLibrary(const QString &root = {});

    QString root() const { return m_root; }
    // The absolute path of a regular file inside the library, or empty when `segments` name none,
    // try to leave the folder (also through a link) or name a hidden entry.
    QString resolve(const QStringList &segments) const;
    // Percent-encodes each segment of a relative path for a URL.
    static QString encodePath(const QString &relativePath);
    static QByteArray contentType(const QString &fileName);

private:
    QString m_root;
};
