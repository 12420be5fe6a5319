#pragma once

#include <QObject>
#include <QSize>

class ToggleSwitch;

// The look of the app's toggle switches (the host's audience permission switches): "Yes" when
// on, "No" when off, and a thumb of 0.75 x 0.9 of the default size times the application's
// scale factor. All set once, when the skin is made for its switch.
class ToggleSwitchSkin : public QObject
{
    Q_OBJECT
public:
    static inline const QString SELECTED_LABEL = QStringLiteral("Yes");
    static inline const QString UNSELECTED_LABEL = QStringLiteral("No");

    // The skin belongs to the switch.
    explicit ToggleSwitchSkin(ToggleSwitch *toggleSwitch, double scaleFactor);

    static QSize thumbSize(double scaleFactor);
};
