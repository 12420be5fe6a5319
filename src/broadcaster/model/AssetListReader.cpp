/*
 * Turns the asset API's JSON answer into rows for the document list. fromBody parses the bytes,
 * createAssetFromJsonResponse reads each object with readAsset, and sortByMimeType groups the
 * records under header rows. The methods share no state, so they can be called on their own.
 * Malformed input leads to fewer rows or an empty list rather than an error; wellFormed is the one
 * failure report.
 */
#include "broadcaster/model/AssetListReader.h"

#include "broadcaster/util/JsonConversion.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>
#include <map>

namespace {

QString textOf(const QJsonObject &o, const QString &key)
{
    return JsonConversion::text(o.value(key));
}

// The page count as the answer gives it: a number, a numeric text, or a value
// that does not count (absent, null, false, 0, "", "null"), which gives 0.
qint64 pageCountOf(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return 0;
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    double n = 0;
    if (v.isDouble()) {
        n = v.toDouble();
    } else if (v.isString()) {
        const QString s = v.toString();
        if (s.isEmpty() || s == QLatin1String("null"))
            return 0;
        n = JsonConversion::number(v);
    } else {
        return 0;
    }
    // NaN and infinity must go before the conversion to an integer below, which is undefined for
    // them.
    if (!std::isfinite(n))
        return 0;
    // Fractions are cut and the result is held to 0..2147483647: 2.9 gives 2, 3000000000 gives
    // 2147483647 and -4 gives 0.
    n = std::trunc(n);
    if (n > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (n < 0)
        return 0;
    return qint64(n);
}

} // namespace

QString AssetListReader::formatUrl(const QJsonObject &element)
{
    const QString url = textOf(element, QStringLiteral("url"));
    if (url.isEmpty())
        return QString();
    const QString http = textOf(element, QStringLiteral("HTTPProtocol"));
    const QString rtmp = textOf(element, QStringLiteral("RTMPProtocol"));
    if (http.isEmpty() || rtmp.isEmpty())
        return url;
    // With url "media/a/b.mp4" and HTTPProtocol "media", at is 0 and start is 0 + 5 + 1 = 6, so
    // path is "a/b.mp4". Text before the match is dropped too.
    const qsizetype at = url.indexOf(http);
    if (at < 0)
        return url;
    // The character after the server's address (its "/") is dropped.
    const qsizetype start = at + http.size() + 1;
    // A url that ends with the server's address leaves an empty path.
    const QString path = start >= url.size() ? QString() : url.mid(start);
    return QStringLiteral("rtmp://") + rtmp + QStringLiteral("/cfx/st/mp4:") + path;
}

Asset AssetListReader::readAsset(const QJsonObject &element)
{
    Asset a;
    a.label = textOf(element, QStringLiteral("label"));
    a.mimeType = textOf(element, QStringLiteral("type"));
    a.pageType = textOf(element, QStringLiteral("pageType"));
    // Only this exact type gets a streaming address; other documents, other video types included,
    // keep their url as given.
    a.url = a.mimeType == QLatin1String("video/mp4") ? formatUrl(element)
                                                     : textOf(element, QStringLiteral("url"));
    const qint64 count = pageCountOf(element.value(QStringLiteral("numPages")));
    // Without a page count the pages array is ignored and the record stays a single file.
    if (count == 0)
        return a;
    const QJsonArray pages = element.value(QStringLiteral("pages")).toArray();
    // The map sorts by page number, so pages may arrive in any order; a repeated number keeps the
    // later entry.
    std::map<qint64, AssetEntry> byNumber;
    qint64 read = 0;
    for (const QJsonValue &v : pages) {
        if (read >= count)
            break;
        if (!v.isObject())
            continue;
        // Counted before the number is checked, so an object with an unusable number still uses up
        // one of the count reads, while an element that is no object does not.
        ++read;
        const QJsonObject page = v.toObject();
        const double num = JsonConversion::number(page.value(QStringLiteral("num")));
        if (!std::isfinite(num))
            continue;
        const qint64 n = qint64(std::trunc(num));
        if (n < 1 || n > count)
            continue;
        byNumber[n] = AssetEntry{textOf(page, QStringLiteral("type")), textOf(page, QStringLiteral("url"))};
    }
    // With numPages 3 and page numbers 3, 1, 7, page 7 is dropped and pages 1 and 3 close up,
    // which makes numPages 2.
    for (const auto &entry : byNumber)
        a.pages.append(entry.second);
    a.numPages = qint32(a.pages.size());
    return a;
}

Asset AssetListReader::createEmptySectionList(const QString &section)
{
    Asset header;
    // A non-empty section is what makes isHeader() true for this row.
    header.section = section;
    if (section == Asset::SECTION_DOCUMENT)
        header.mimeType = QStringLiteral("application/msword");
    else if (section == Asset::SECTION_VIDEO)
        header.mimeType = QStringLiteral("video/mp4");
    else
        header.mimeType = QStringLiteral("audio/mpeg");
    return header;
}

// Grouping keeps the answer's order within a section. An MP3, a PDF and an MP4 come out as six
// rows: Document header, PDF, Video header, MP4, Audio header, MP3.
QList<Asset> AssetListReader::sortByMimeType(const QList<Asset> &records)
{
    const QStringList order{Asset::SECTION_DOCUMENT, Asset::SECTION_VIDEO, Asset::SECTION_AUDIO};
    QList<QList<Asset>> sections(order.size());
    for (const Asset &r : records) {
        // An unlisted type has an empty section name, which is not in order, so i is -1 and the
        // record is left out.
        const qsizetype i = order.indexOf(Asset::sectionOf(r.mimeType));
        if (i >= 0)
            sections[i].append(r);
    }
    QList<Asset> out;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (sections[i].isEmpty())
            continue;
        out.append(createEmptySectionList(order[i]));
        out.append(sections[i]);
    }
    return out;
}

QList<Asset> AssetListReader::createAssetFromJsonResponse(const QJsonValue &answer)
{
    if (!answer.isArray())
        return {};
    QList<Asset> records;
    for (const QJsonValue &v : answer.toArray())
        if (v.isObject())
            records.append(readAsset(v.toObject()));
    return sortByMimeType(records);
}

QList<Asset> AssetListReader::fromBody(const QByteArray &body, bool *wellFormed)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    const bool ok = error.error == QJsonParseError::NoError;
    // An empty or blank body counts as well formed although the parser rejects it; it still gives
    // no rows.
    if (wellFormed)
        *wellFormed = ok || body.trimmed().isEmpty();
    if (!ok)
        return {};
    // A top-level object is passed on as such and gives an empty list, since only an array is
    // read.
    return createAssetFromJsonResponse(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
}
