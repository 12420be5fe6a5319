#pragma once

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

class AssetImage;
class SkinPart;

// The login screen's tick boxes: the box picture, then the caption. Only the three enabled
// selected states show the ticked picture; nothing is dimmed. The focus ring surrounds the box alone.
class LoginCheckBoxSkin : public Skin
{
    Q_OBJECT
public:
    explicit LoginCheckBoxSkin(QObject *parent = nullptr);

    const AssetImage &boxPicture() const;
    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void stateChanged(const QString &from, const QString &to) override;

private:
    void paintBox(QPainter &painter, const QRect &rect);

    SkinPart *m_box = nullptr;
};
