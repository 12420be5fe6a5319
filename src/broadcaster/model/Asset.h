#pragma once

#include "broadcaster/model/AssetEntry.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

// One document of the host's library, or a section header row of the document
// list (then `section` names the section and `mimeType` is its typical type).
struct Asset
{
    static inline const QString SECTION_DOCUMENT = QStringLiteral("Document");
    static inline const QString SECTION_VIDEO = QStringLiteral("Video");
    static inline const QString SECTION_AUDIO = QStringLiteral("Audio");

    // Icon names of the document types, as AssetConstants names the pictures.
    static inline const QString ICON_ACCESS = QStringLiteral("ICON_ACCESS");
    static inline const QString ICON_DOC = QStringLiteral("ICON_DOC");
    static inline const QString ICON_EXCEL = QStringLiteral("ICON_EXCEL");
    static inline const QString ICON_PPT = QStringLiteral("ICON_PPT");
    static inline const QString ICON_PDF = QStringLiteral("ICON_PDF");
    static inline const QString ICON_IMAGE = QStringLiteral("ICON_IMAGE");
    static inline const QString ICON_VIDEO = QStringLiteral("ICON_VIDEO");
    static inline const QString ICON_AUDIO = QStringLiteral("ICON_AUDIO");

    QString section;
    QString url;
    QString label;
    QString mimeType;
    QString pageType;
    qint32 numPages = 0;
    QList<AssetEntry> pages;

    bool isHeader() const { return !section.isEmpty(); }

    // MIME type (exact, case-sensitive) to list icon, in table order.
    static const QList<QPair<QString, QString>> &ICON_MAP();
    // The icon name of a type, or none when the type is not listed.
    static QString iconOf(const QString &mimeType);
    // "Document", "Video" or "Audio" by the icon; none when not listed.
    static QString sectionOf(const QString &mimeType);

    // What the host shares: every page's URL in page order, or the document's
    // own URL when it has no pages; and the MIME type that goes with them.
    QStringList shareUrls() const;
    QString shareMimeType() const;
};

Q_DECLARE_METATYPE(Asset)
