#pragma once

#include "platform/ui/UiEvent.h"

// The host asks for the audience settings pop-up.
class AudienceSettingEvent : public UiEvent
{
public:
    static inline const QString AUDIENCE_SETTING_EVENT = QStringLiteral("audience setting");

    explicit AudienceSettingEvent(const QString &type = AUDIENCE_SETTING_EVENT, bool bubbles = true,
                                  bool cancelable = false)
        : UiEvent(type, bubbles, cancelable)
    {
    }

    UiEvent *clone() const override { return new AudienceSettingEvent(type(), bubbles(), cancelable()); }
};
