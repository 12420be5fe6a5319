/*
 * Wraps each action on the shared document as one remote call through the meeting context.
 * Arguments are sent as a positional list, so their order is part of the call. No document state
 * is kept here, which is why the methods can be const.
 */
#include "broadcaster/model/SharedDocumentCalls.h"

#include "broadcaster/AppConstants.h"
#include "broadcaster/model/DocumentPlayType.h"
#include "broadcaster/util/MeetingContext.h"

SharedDocumentCalls::SharedDocumentCalls(MeetingContext context) : m_context(std::move(context)) {}

void SharedDocumentCalls::setSharedDocument(const QString &url, const QString &docType,
                                            double zoomFactor) const
{
    // Only an exact match with the AUDIO constant is replaced; any other type is sent unchanged.
    const QString type = docType == DocumentPlayType::AUDIO ? DocumentPlayType::VIDEO : docType;
    m_context.call(AppConstants::SET_SHARED_DOCUMENT, {url, type, zoomFactor});
}

void SharedDocumentCalls::changeSharedDocumentPlayStatus(bool paused) const
{
    m_context.call(AppConstants::CHANGE_SHARED_DOCUMENT_PLAY_STATUS, {paused});
}

void SharedDocumentCalls::changeSharedDocumentZoom(double zoomFactor) const
{
    m_context.call(AppConstants::CHANGE_SHARED_DOCUMENT_ZOOM, {zoomFactor});
}

void SharedDocumentCalls::removeSharedDocument() const
{
    m_context.call(AppConstants::REMOVE_SHARED_DOCUMENT, {});
}
