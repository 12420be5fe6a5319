#pragma once

#include "broadcaster/skin/SimpleButtonColorSkin.h"

// The plain caption button in blue (0x345371); the caption keeps the button's text colour.
class ButtonSimpleBlueSkin : public SimpleButtonColorSkin
{
    Q_OBJECT
public:
    explicit ButtonSimpleBlueSkin(QObject *parent = nullptr);
};
