/*
 * Maps MIME types to list icons, derives the document list's section from the icon, and picks what
 * is shared for a document. One table drives both lookups, so adding a type there also gives it a
 * section. The share methods depend on whether the document has pages and do not use the table.
 */
#include "broadcaster/model/Asset.h"

const QList<QPair<QString, QString>> &Asset::ICON_MAP()
{
    // Built once, on the first call, and shared by later calls through the returned reference.
    static const QList<QPair<QString, QString>> map = [] {
        QList<QPair<QString, QString>> m;
        const auto add = [&m](const QString &icon, std::initializer_list<const char *> types) {
            for (const char *t : types)
                m.append({QString::fromLatin1(t), icon});
        };
        add(ICON_ACCESS, {"application/msaccess", "application/vnd.ms-access", "application/x-msaccess",
                          "application/vnd.msaccess"});
        add(ICON_DOC,
            {"application/vnd.openxmlformats-officedocument.wordprocessingml.document", "application/msword",
             "application/vnd.openxmlformats-officedocument.wordprocessingml.template",
             "application/vnd.ms-word.document.macroEnabled.12",
             "application/vnd.ms-word.template.macroEnabled.12"});
        add(ICON_EXCEL,
            {"application/vnd.ms-excel", "application/msexcel", "application/x-msexcel",
             "application/x-ms-excel", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
             "application/vnd.openxmlformats-officedocument.spreadsheetml.template",
             "application/vnd.ms-excel.sheet.macroEnabled.12",
             "application/vnd.ms-excel.template.macroEnabled.12",
             "application/vnd.ms-excel.addin.macroEnabled.12",
             "application/vnd.ms-excel.sheet.binary.macroEnabled.12"});
        add(ICON_PPT,
            {"application/vnd.ms-powerpoint",
             "application/vnd.openxmlformats-officedocument.presentationml.presentation",
             "application/vnd.openxmlformats-officedocument.presentationml.template",
             "application/vnd.openxmlformats-officedocument.presentationml.slideshow",
             "application/vnd.ms-powerpoint.addin.macroEnabled.12",
             "application/vnd.ms-powerpoint.presentation.macroEnabled.12",
             "application/vnd.ms-powerpoint.template.macroEnabled.12",
             "application/vnd.ms-powerpoint.slideshow.macroEnabled.12", "application/mspowerpoint"});
        add(ICON_PDF, {"application/pdf", "application/x-pdf"});
        add(ICON_IMAGE, {"image/png", "image/bmp", "image/jpeg", "image/gif"});
        // The generic type "application/octet-stream" counts as video here, so such a document
        // lands in the Video section.
        add(ICON_VIDEO, {"video/mp4", "video/mpeg", "application/octet-stream"});
        add(ICON_AUDIO, {"audio/mpeg", "audio/mpeg3", "audio/x-mpeg-3"});
        return m;
    }();
    return map;
}

// Scans the table from the top and returns the first exact match; "image/PNG" finds nothing
// because case counts.
QString Asset::iconOf(const QString &mimeType)
{
    for (const auto &entry : ICON_MAP())
        if (entry.first == mimeType)
            return entry.second;
    return QString();
}

QString Asset::sectionOf(const QString &mimeType)
{
    const QString icon = iconOf(mimeType);
    if (icon.isEmpty())
        return QString();
    if (icon == ICON_VIDEO)
        return SECTION_VIDEO;
    if (icon == ICON_AUDIO)
        return SECTION_AUDIO;
    // Every other listed icon, pictures included, is a document: "image/png" gives ICON_IMAGE and
    // so "Document".
    return SECTION_DOCUMENT;
}

QStringList Asset::shareUrls() const
{
    // The result is never empty: a document without pages gives a list of one, its own URL.
    if (pages.isEmpty())
        return {url};
    QStringList urls;
    for (const AssetEntry &page : pages)
        urls.append(page.url);
    return urls;
}

// The first page's type stands for all pages. Without pages the answer is pageType, not mimeType.
QString Asset::shareMimeType() const
{
    return pages.isEmpty() ? pageType : pages.first().type;
}
