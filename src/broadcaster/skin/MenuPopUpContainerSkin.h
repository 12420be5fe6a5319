#pragma once

#include "platform/ui/PopUpSkin.h"

#include <QPointer>

class QWidget;

// The frame of the in-meeting menu: "chrome" holding the "contentGroup" and nothing drawn of
// its own, with the pop-up states and fades of PopUpSkin.
class MenuPopUpContainerSkin : public PopUpSkin
{
    Q_OBJECT
public:
    explicit MenuPopUpContainerSkin(QObject *parent = nullptr);
    ~MenuPopUpContainerSkin() override;

    void layout(const QRect &rect) override;

protected:
    void attached() override;

private:
    QPointer<QWidget> m_contentGroup;
};
