#pragma once

#include "broadcaster/model/Asset.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// Reads the asset API's answer into the document list's rows: the sections
// "Document", "Video" and "Audio" in that order, each a header row followed by
// its documents in answer order; empty sections are left out.
class AssetListReader
{
public:
    // Nothing for an empty answer (null, false, 0, "", an empty array) and for
    // any top level that is not an array; elements that are no object are skipped.
    static QList<Asset> createAssetFromJsonResponse(const QJsonValue &answer);
    // The body as JSON; wellFormed is false when it is no JSON at all.
    static QList<Asset> fromBody(const QByteArray &body, bool *wellFormed = nullptr);

    // One element as a record. Its pages never hold a gap: pages whose number is
    // outside 1..numPages are dropped, the rest close up in page order, and
    // numPages is the number of pages kept (0, a single file, when none is).
    static Asset readAsset(const QJsonObject &element);
    // The streaming address of an MP4 document: "rtmp://" RTMPProtocol
    // "/cfx/st/mp4:" and the path after HTTPProtocol in url; url unchanged when
    // either protocol is missing or HTTPProtocol does not occur in it.
    static QString formatUrl(const QJsonObject &element);
    // Sections the records by their MIME type; unlisted types are dropped.
    static QList<Asset> sortByMimeType(const QList<Asset> &records);
    static Asset createEmptySectionList(const QString &section);
};
