#pragma once

#include "broadcaster/skin/SimpleButtonColorSkin.h"

// The plain caption button in green (0x9eb46d); the caption keeps the button's text colour.
class ButtonSimpleGreenSkin : public SimpleButtonColorSkin
{
    Q_OBJECT
public:
    explicit ButtonSimpleGreenSkin(QObject *parent = nullptr);
};
