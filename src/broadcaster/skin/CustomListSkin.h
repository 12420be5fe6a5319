#pragma once

#include "platform/ui/Skin.h"

#include <QPointer>

// The app's list look: a background rectangle in one solid colour (the list's
// "contentBackgroundColor" at "contentBackgroundAlpha", white when unset), then the part
// "scroller" holding the part "dataGroup" with the rows. "disabled" (the first state) and "normal"
// look the same: a disabled list is not dimmed.
class CustomListSkin : public Skin
{
    Q_OBJECT
public:
    explicit CustomListSkin(QObject *parent = nullptr);
    ~CustomListSkin() override;

    QColor backgroundColor() const;

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;

private:
    QPointer<QWidget> m_scroller;
    QPointer<QWidget> m_dataGroup;
};
