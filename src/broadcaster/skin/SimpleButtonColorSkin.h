#pragma once

#include "broadcaster/skin/FlatButtonSkin.h"

// A plain caption button: the flat fill of FlatButtonSkin (white unless colorString says otherwise)
// under the caption. Pressing changes nothing.
class SimpleButtonColorSkin : public FlatButtonSkin
{
    Q_OBJECT
public:
    explicit SimpleButtonColorSkin(QObject *parent = nullptr) : FlatButtonSkin(parent) {}
};
