#pragma once

#include <QPicture>
#include <QString>

class LinkButton;

// The toolkit's drawn skin of a link button: the button makes one instance per state it enters,
// names it after that state ("upSkin", "overSkin", "downSkin", "disabledSkin" and, while selected,
// "selectedUpSkin", "selectedOverSkin", "selectedDownSkin", "selectedDisabledSkin") and asks it to
// draw at the button's size. The drawing is recorded, so a skin may clear what the base drew.
class LinkButtonSkin
{
public:
    LinkButtonSkin() = default;
    virtual ~LinkButtonSkin() = default;
    LinkButtonSkin(const LinkButtonSkin &) = delete;
    LinkButtonSkin &operator=(const LinkButtonSkin &) = delete;

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    LinkButton *host() const { return m_host; }
    void setHost(LinkButton *host) { m_host = host; }

    // Draws for the state the instance is named after, at w x h.
    virtual void updateDisplayList(double w, double h);
    const QPicture &graphics() const { return m_graphics; }

protected:
    // Forgets everything drawn so far.
    void clearGraphics() { m_graphics = QPicture(); }
    QPicture &graphicsToDraw() { return m_graphics; }

private:
    QString m_name;
    LinkButton *m_host = nullptr;
    QPicture m_graphics;
};
