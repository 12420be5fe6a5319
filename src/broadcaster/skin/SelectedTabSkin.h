#pragma once

#include "broadcaster/skin/TabSkin.h"

// The selected tab of the tablet tab navigator: the canvas of TabSkin under the named style
// selectedSarvikTabs, the name the navigator gives its selected tab's text.
class SelectedTabSkin : public TabSkin
{
    Q_OBJECT
public:
    explicit SelectedTabSkin(QObject *parent = nullptr);

    static inline const QString STYLE_NAME = QStringLiteral("selectedSarvikTabs");
};
