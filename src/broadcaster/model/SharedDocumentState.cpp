/*
 * Tells whether a record has anything to show; a missing url reads as an empty text and so counts
 * as nothing, like an empty list.
 */
#include "broadcaster/model/SharedDocumentState.h"

#include <QVariantList>

bool SharedDocumentState::isShowable(const QVariantMap &record)
{
    const QVariant url = record.value(QStringLiteral("url"));
    if (url.typeId() == QMetaType::QVariantList || url.typeId() == QMetaType::QStringList) {
        for (const QVariant &u : url.toList())
            if (!u.toString().isEmpty())
                return true;
        return false;
    }
    return !url.toString().isEmpty();
}
