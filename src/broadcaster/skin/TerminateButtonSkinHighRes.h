#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's terminate button on a 480-dpi phone.
class TerminateButtonSkinHighRes : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit TerminateButtonSkinHighRes(QObject *parent = nullptr);
};
