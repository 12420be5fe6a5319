#pragma once

#include "platform/ui/ButtonSkinBase.h"

// The shared video player's full-screen button: four corner marks pointing out
// (into full screen) or in (back out of it).
class AssetFullScreenButtonSkin : public ButtonSkinBase
{
    Q_OBJECT
public:
    explicit AssetFullScreenButtonSkin(bool leaving = false, QObject *parent = nullptr);

    void setLeaving(bool leaving) { m_leaving = leaving; }
    void paint(QPainter &painter, const QRect &rect) override;

private:
    bool m_leaving;
};
