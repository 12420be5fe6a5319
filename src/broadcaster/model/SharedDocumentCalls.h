#pragma once

#include <QString>

#include "broadcaster/util/MeetingContext.h"

// The host's four shared document calls, sent without a result handler:
// nothing is awaited and no failure is seen.
class SharedDocumentCalls
{
public:
    explicit SharedDocumentCalls(MeetingContext context);

    // Audio files go out as "video": viewers play both alike.
    void setSharedDocument(const QString &url, const QString &docType, double zoomFactor) const;
    void changeSharedDocumentPlayStatus(bool paused) const;
    void changeSharedDocumentZoom(double zoomFactor) const;
    void removeSharedDocument() const;

private:
    MeetingContext m_context;
};
