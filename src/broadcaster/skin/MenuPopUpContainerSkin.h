#pragma once

#include "platform/ui/Skin.h"

#include <QPointer>

class QWidget;

// The frame of the in-meeting menu: "chrome" holding the "contentGroup" and nothing drawn of
// its own. States "normal", "disabled" (half opacity), "closed" and "disabledAndClosed" (chrome
// hidden once the fade out is over), with fades between open and closed.
class MenuPopUpContainerSkin : public Skin
{
    Q_OBJECT
public:
    explicit MenuPopUpContainerSkin(QObject *parent = nullptr);
    ~MenuPopUpContainerSkin() override;

    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

private:
    void onStateComplete(const QString &state);

    QPointer<QWidget> m_chrome;
    QPointer<QWidget> m_contentGroup;
};
