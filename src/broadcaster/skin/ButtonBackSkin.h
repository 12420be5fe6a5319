#pragma once

#include "broadcaster/skin/ButtonWithIconSkin.h"

// The back button: fill 0x345371, and a white caption whatever the button's text colour.
class ButtonBackSkin : public ButtonWithIconSkin
{
    Q_OBJECT
public:
    explicit ButtonBackSkin(QObject *parent = nullptr);
};
