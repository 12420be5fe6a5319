#pragma once

#include "platform/ui/UiEvent.h"

// The pointer (or a drag) moved onto a tile that offers the drop crosshair
// (SHOW), or off it (HIDE).
class TargetDisplayPromptEvent : public UiEvent
{
public:
    static inline const QString TARGET_DISPLAY_PROMPT = QStringLiteral("target display prompt");
    static constexpr int TARGET_DISPLAY_PROMPT_SHOW = 1;
    static constexpr int TARGET_DISPLAY_PROMPT_HIDE = 2;

    TargetDisplayPromptEvent(const QString &type, int code, bool bubbles = true, bool cancelable = false);

    int code() const { return m_code; }

    UiEvent *clone() const override;

private:
    int m_code;
};
