#pragma once

#include "platform/ui/Skin.h"
#include "platform/ui/SkinnableComponent.h"

#include <QColor>

class QLabel;

// The login screen's role toggles: a solid fill, light while unselected and strong while selected,
// under a caption whose colour is the host's "color" style. It never dims when disabled.
class LoginButtonHostParticipantSkin : public Skin
{
    Q_OBJECT
public:
    explicit LoginButtonHostParticipantSkin(QObject *parent = nullptr);

    QColor fillColor() const;

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

protected:
    void attached() override;
};
