#pragma once

#include "platform/ui/LinkButtonSkin.h"

#include <QColor>

// The link button's drawn skin: nothing visible behind the icon while untouched, a 20 % black
// wash over the whole button, rounded by the button's "cornerRadius", while touched. The selected
// states draw as their unselected twins, so a pressed muted microphone shows the wash too.
class TransparentLinkButtonSkin : public LinkButtonSkin
{
public:
    void updateDisplayList(double w, double h) override;

    // The wash this instance draws for its state name.
    static QColor washFor(const QString &stateName);
};
