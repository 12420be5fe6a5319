#pragma once

#include "platform/ui/MobileTextInputSkin.h"

// The app's text inputs: the toolkit's look with square corners.
class KerloMobileTextInputSkin : public MobileTextInputSkin
{
    Q_OBJECT
public:
    explicit KerloMobileTextInputSkin(QObject *parent = nullptr);
};
