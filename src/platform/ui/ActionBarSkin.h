#pragma once

#include "platform/ui/Skin.h"

// The toolkit's action bar look: a dark bar with the navigation group on the left, the action
// group on the right and between them the title group over a centred title text "titleDisplay".
// The eight content states look alike.
class ActionBarSkin : public Skin
{
    Q_OBJECT
public:
    explicit ActionBarSkin(QObject *parent = nullptr);

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

    static const QStringList &contentStates();

protected:
    void attached() override;
    // Makes the three groups; a skin without a title text calls this alone.
    void addGroups();
};
