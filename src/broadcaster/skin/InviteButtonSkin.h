#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's invite button.
class InviteButtonSkin : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit InviteButtonSkin(QObject *parent = nullptr);
};
