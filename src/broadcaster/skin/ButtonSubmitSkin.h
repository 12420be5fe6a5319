#pragma once

#include "broadcaster/skin/ButtonWithIconSkin.h"

// The send button: fill 0x6fb753, and a white caption whatever the button's text colour.
class ButtonSubmitSkin : public ButtonWithIconSkin
{
    Q_OBJECT
public:
    explicit ButtonSubmitSkin(QObject *parent = nullptr);
};
