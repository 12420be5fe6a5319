#pragma once

#include "platform/ui/Skin.h"

#include <QPointer>

class QWidget;

// The frame of a pop-up container: a "chrome" part that holds everything else, and the pop-up's
// four states "normal", "disabled" (half opacity), "closed" and "disabledAndClosed" (chrome hidden
// once the fade out is over), with fades between open and closed.
class PopUpSkin : public Skin
{
    Q_OBJECT
public:
    explicit PopUpSkin(QObject *parent = nullptr);

protected:
    // Makes "chrome"; a subclass calls this first, then adds its own parts inside chrome().
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

    QWidget *chrome() const { return m_chrome; }

private:
    void onStateComplete(const QString &state);

    QPointer<QWidget> m_chrome;
};
