#pragma once

#include "platform/ui/SkinnableComponent.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QColor;
class QGraphicsOpacityEffect;
class QPainter;
class QWidget;

// The appearance of a SkinnableComponent:
// - named parts (child widgets of the host, made in attached()) that the host finds by name;
// - named states, set by the host, each with an alpha for the whole skin, and fades between
//   states on the UiClock;
// - elements that only some states show, made the first time one of those states is entered and
//   kept from then on;
// - painting of the host's surface with QPainter, shifted by the chrome-colour tint when the skin
//   switches it on (the parts, which are separate widgets, keep their own colours);
// - the host's styles through style(), with styles of the skin's own taking precedence.
class Skin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qreal alpha READ alpha WRITE setAlpha)
public:
    explicit Skin(QObject *parent = nullptr);
    ~Skin() override;

    SkinnableComponent *hostComponent() const { return m_host; }

    QWidget *part(const QString &name) const;
    QStringList partNames() const { return m_partOrder; }

    QStringList states() const { return m_stateOrder; }
    bool hasState(const QString &name) const { return m_stateOpacity.contains(name); }
    QString currentState() const { return m_current; }
    qreal stateOpacity(const QString &name) const { return m_stateOpacity.value(name, 1.0); }
    bool isTransitionRunning() const;

    // The alpha the whole skin is drawn at now (moves during a fade).
    qreal alpha() const { return m_alpha; }
    void setAlpha(qreal alpha);

    // A state-only element, or nullptr while no state that shows it has been entered.
    QWidget *stateElement(const QString &name) const;

    // The smallest size the host may take while it wears this skin; invalid for none.
    QSize minimumSize() const { return m_minimumSize; }

    // A style as the skin reads it: the skin's own value, then its style name's declaration,
    // then the host's style.
    QVariant style(const QString &name, const QVariant &def = {}) const;
    QString styleName() const { return m_styleName; }

    // The chrome-colour tint: while on, everything paint() draws has its red, green and blue
    // shifted by the host's "chromeColor" minus 0xCC per channel. It is recomputed from the untinted
    // drawing each time, so a return to 0xCCCCCC undoes it.
    bool isTintEnabled() const { return m_tint; }
    struct TintOffset
    {
        int red = 0;
        int green = 0;
        int blue = 0;
        bool isNull() const { return red == 0 && green == 0 && blue == 0; }
    };
    TintOffset tintOffset() const;
    // A colour as the tint draws it (unchanged while the tint is off or the chrome colour is the default).
    QColor tinted(const QColor &color) const;
    // Runs draw on painter, tinted when the tint is on and shifts anything.
    void paintTinted(QPainter &painter, const QRect &rect, const std::function<void(QPainter &)> &draw) const;

    static constexpr unsigned DEFAULT_CHROME_COLOR = 0xCCCCCC;
    static constexpr int DEFAULT_CHROME_COLOR_VALUE = 204;

    // Paints the host's surface (below the parts). The default paints nothing.
    virtual void paint(QPainter &painter, const QRect &rect);
    // Places the parts in the host's rectangle. The default gives each part the whole rectangle.
    virtual void layout(const QRect &rect);

    // Duration of every fade whose own duration is left at -1; tests shorten it.
    static int defaultFadeDuration();
    static void setDefaultFadeDuration(int ms);

    // The skin states of push buttons, and of toggle buttons and check boxes.
    static const QStringList &pushButtonStates();
    static const QStringList &toggleButtonStates();

signals:
    // The host has reached the state: at once without a transition, else when the fade ends.
    void stateChangeComplete(const QString &state);

protected:
    // Called once the host is set: make the parts here (children of hostComponent()).
    virtual void attached() {}
    // Called when the state changes, after the state's elements are shown and before any fade starts.
    virtual void stateChanged(const QString &from, const QString &to);
    // Called when a style of the host (or of its ancestors, for an inheriting style) changes.
    virtual void styleChanged(const QString &name);

    void addPart(const QString &name, QWidget *widget);
    void addState(const QString &name, qreal opacity = 1.0);
    // Adds the states; those whose name starts with "disabled" get disabledAlpha for the whole skin.
    void addStates(const QStringList &names, qreal disabledAlpha = 0.5);
    // A fade between two states; "*" matches any state. duration -1 takes defaultFadeDuration().
    void addTransition(const QString &from, const QString &to, int durationMs = -1);
    // An element shown in the given states only. make() is called (with the host as parent) the
    // first time one of them is entered; the element is kept, hidden in the other states, and
    // ignores the pointer.
    void addStateElement(const QString &name, const QStringList &states,
                         std::function<QWidget *(QWidget *)> make);

    void setTintEnabled(bool on);
    void setMinimumSize(const QSize &size) { m_minimumSize = size; }
    // A style of the skin's own, read before the host's (a skin's default caption colour, say).
    void setOwnStyle(const QString &name, const QVariant &value);
    void setStyleName(const QString &name) { m_styleName = name; }

private:
    friend class SkinnableComponent;

    struct StateElement
    {
        QString name;
        QStringList states;
        std::function<QWidget *(QWidget *)> make;
        QPointer<QWidget> widget;
    };

    void attachTo(SkinnableComponent *host);
    void detach();
    void changeState(const QString &to, bool animate);
    bool showStateElements(const QString &state);
    int transitionDuration(const QString &from, const QString &to, bool *found) const;
    void applyOpacity(qreal opacity);

    QPointer<SkinnableComponent> m_host;
    QHash<QString, QPointer<QWidget>> m_parts;
    QStringList m_partOrder;
    QHash<QString, qreal> m_stateOpacity;
    QStringList m_stateOrder;
    QHash<QString, int> m_transitions; // "from>to" -> duration
    QList<StateElement> m_stateElements;
    QString m_current;
    qreal m_alpha = 1.0;
    QPointer<QGraphicsOpacityEffect> m_effect;
    bool m_tint = false;
    QSize m_minimumSize;
    QSize m_hostMinimumBefore;
    QVariantMap m_ownStyles;
    QString m_styleName;
};
