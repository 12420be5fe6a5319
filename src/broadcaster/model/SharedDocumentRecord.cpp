/*
 * Reads the shared document's slot into a plain struct, marking unreadable numbers as NaN.
 */
#include "broadcaster/model/SharedDocumentRecord.h"

#include "broadcaster/model/LooseTruth.h"

#include <limits>

namespace {

double numberOf(const QVariant &v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

SharedDocumentRecord::SharedDocumentRecord() : startTime(std::numeric_limits<double>::quiet_NaN()) {}

SharedDocumentRecord SharedDocumentRecord::fromVariant(const QVariantMap &slot)
{
    SharedDocumentRecord r;
    r.docType = slot.value(DOC_TYPE).toString().toLower();
    r.url = slot.value(URL).toString();
    // This overwrites the default of 1, so a slot without a zoom factor gives NaN.
    r.zoomFactor = numberOf(slot.value(ZOOM_FACTOR));
    r.startTime = numberOf(slot.value(START_TIME));
    r.paused = LooseTruth::isTrue(slot.value(PAUSED));
    return r;
}
