#pragma once

#include "platform/ui/UiEvent.h"

#include <QVariant>

// Raised by a PopUpContainer on itself once it has finished closing.
class PopUpEvent : public UiEvent
{
public:
    static const QString CLOSE; // "close"

    explicit PopUpEvent(const QString &type = CLOSE, bool commit = false, const QVariant &data = {},
                        bool bubbles = false, bool cancelable = false);

    bool commit() const { return m_commit; }
    QVariant data() const { return m_data; }

    UiEvent *clone() const override;

private:
    bool m_commit;
    QVariant m_data;
};
