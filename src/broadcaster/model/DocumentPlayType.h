#pragma once

#include <QString>

// How a shared document is shown, and the document type sent to the server.
class DocumentPlayType
{
public:
    DocumentPlayType() = delete;

    static inline const QString VIDEO = QStringLiteral("video");
    static inline const QString AUDIO = QStringLiteral("audio");
    static inline const QString IMAGE = QStringLiteral("image");

    // The player of a MIME type: the listed types less "application/mspowerpoint";
    // exact and case-sensitive, anything else "image".
    static QString ofMimeType(const QString &mimeType);
};
