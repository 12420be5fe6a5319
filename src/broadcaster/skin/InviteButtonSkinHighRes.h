#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's invite button on a 480-dpi phone.
class InviteButtonSkinHighRes : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit InviteButtonSkinHighRes(QObject *parent = nullptr);
};
