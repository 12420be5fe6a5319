#pragma once

#include "platform/ui/BorderSkin.h"

class QLabel;

// A tab of the tablet tab navigator: a canvas whose background and border come from the named
// style SarvikTabs (AppStyleSheet), with the tab's caption. The tab navigator gives its tabs the same
// style name, so one named style governs a tab's text and its background.
class TabSkin : public BorderSkin
{
    Q_OBJECT
public:
    explicit TabSkin(QObject *parent = nullptr);

    static inline const QString STYLE_NAME = QStringLiteral("SarvikTabs");

    QLabel *labelDisplay() const;

    void paint(QPainter &painter, const QRect &rect) override;
    void layout(const QRect &rect) override;

protected:
    TabSkin(const QString &styleName, QObject *parent);
    void attached() override;

private:
    QString m_fixedStyleName;
};
