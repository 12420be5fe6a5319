#pragma once

#include "platform/ui/PopUpSkin.h"

#include <QColor>
#include <QPointer>

class QWidget;

// The frame of the message pop-up: "chrome" holds a plain "background" rectangle (filled with
// the pop-up's "backgroundColor" at its "backgroundAlpha", hidden while no colour is set) under
// the "contentGroup". States "normal", "disabled" (half opacity), "closed" and
// "disabledAndClosed" (chrome hidden once the fade out is over), with fades between open and
// closed, as PopUpSkin gives them.
class MobilePopUpSkin : public PopUpSkin
{
    Q_OBJECT
public:
    explicit MobilePopUpSkin(QObject *parent = nullptr);
    ~MobilePopUpSkin() override;

    // The background's fill as last laid out.
    QColor bgFill() const { return m_bgFill; }

    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;

private:
    void updateBackground();

    QPointer<QWidget> m_background;
    QPointer<QWidget> m_contentGroup;
    QColor m_bgFill;
};
