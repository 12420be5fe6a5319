#pragma once

#include "broadcaster/skin/FlatButtonSkin.h"

// A caption button with an icon: the flat fill of FlatButtonSkin, then the button's icon, then the
// caption. A skin of its own, not a SimpleButtonColorSkin.
class ButtonWithIconSkin : public FlatButtonSkin
{
    Q_OBJECT
public:
    explicit ButtonWithIconSkin(QObject *parent = nullptr) : FlatButtonSkin(parent) {}
};
