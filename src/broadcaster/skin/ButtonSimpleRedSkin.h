#pragma once

#include "broadcaster/skin/SimpleButtonColorSkin.h"

// The plain caption button in red (0x944343); the caption keeps the button's text colour.
class ButtonSimpleRedSkin : public SimpleButtonColorSkin
{
    Q_OBJECT
public:
    explicit ButtonSimpleRedSkin(QObject *parent = nullptr);
};
