#pragma once

#include "platform/ui/Skin.h"

#include <QColor>
#include <QPointer>

class QWidget;

// The frame of the message pop-up: "chrome" holds a plain "background" rectangle (filled with
// the pop-up's "backgroundColor" at its "backgroundAlpha", hidden while no colour is set) under
// the "contentGroup". States "normal", "disabled" (half opacity), "closed" and
// "disabledAndClosed" (chrome hidden once the fade out is over), with fades between open and
// closed.
class MobilePopUpSkin : public Skin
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
    void stateChanged(const QString &from, const QString &to) override;
    void styleChanged(const QString &name) override;

private:
    void updateBackground();
    void onStateComplete(const QString &state);

    QPointer<QWidget> m_chrome;
    QPointer<QWidget> m_background;
    QPointer<QWidget> m_contentGroup;
    QColor m_bgFill;
};
