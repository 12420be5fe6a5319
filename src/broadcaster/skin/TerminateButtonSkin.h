#pragma once

#include "broadcaster/skin/GenericButtonSkin.h"

// The control bar's terminate button.
class TerminateButtonSkin : public GenericButtonSkin
{
    Q_OBJECT
public:
    explicit TerminateButtonSkin(QObject *parent = nullptr);
};
