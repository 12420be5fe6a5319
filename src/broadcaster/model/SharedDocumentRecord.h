#pragma once

#include <QString>
#include <QVariantMap>

// The value of the slot of "shared_document": what the host shares. The app
// never writes it; the server keeps it in step with SharedDocumentCalls.
struct SharedDocumentRecord
{
    static inline const QString DOC_TYPE = QStringLiteral("docType");
    static inline const QString URL = QStringLiteral("url");
    static inline const QString ZOOM_FACTOR = QStringLiteral("zoomFactor");
    static inline const QString START_TIME = QStringLiteral("startTime");
    static inline const QString PAUSED = QStringLiteral("paused");

    QString docType; // lower-cased: "image", "video" or "audio"
    QString url;
    double zoomFactor = 1;
    double startTime;    // seconds; not a number when the record has none
    bool paused = false; // a missing value counts as playing

    SharedDocumentRecord();
    static SharedDocumentRecord fromVariant(const QVariantMap &slot);
};
