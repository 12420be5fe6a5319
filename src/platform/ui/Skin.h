#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariant>

class QGraphicsOpacityEffect;
class QPainter;
class QVariantAnimation;
class QWidget;
class SkinnableComponent;

// The appearance of a SkinnableComponent: named parts (child widgets of the host, made in
// attached()), named states with an opacity each, fades between states, and painting of the
// host's own surface with QPainter. A skin reads the host's styles through style().
class Skin : public QObject
{
    Q_OBJECT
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

    // Paints the host's surface (below the parts). The default paints nothing.
    virtual void paint(QPainter &painter, const QRect &rect);
    // Places the parts in the host's rectangle. The default gives each part the whole rectangle.
    virtual void layout(const QRect &rect);

    // Duration of every fade whose own duration is left at -1; tests shorten it.
    static int defaultFadeDuration();
    static void setDefaultFadeDuration(int ms);

signals:
    // The host has reached the state: at once without a transition, else when the fade ends.
    void stateChangeComplete(const QString &state);

protected:
    // Called once the host is set: make the parts here (children of hostComponent()).
    virtual void attached() {}
    // Called when the state changes, before any fade starts: show or hide parts here.
    virtual void stateChanged(const QString &from, const QString &to);
    // Called when a style of the host changes.
    virtual void styleChanged(const QString &name);

    void addPart(const QString &name, QWidget *widget);
    void addState(const QString &name, qreal opacity = 1.0);
    // A fade between two states; "*" matches any state. duration -1 takes defaultFadeDuration().
    void addTransition(const QString &from, const QString &to, int durationMs = -1);

    QVariant style(const QString &name, const QVariant &def = {}) const;

private:
    friend class SkinnableComponent;

    void attachTo(SkinnableComponent *host);
    void detach();
    void changeState(const QString &to, bool animate);
    int transitionDuration(const QString &from, const QString &to, bool *found) const;
    void applyOpacity(qreal opacity);

    QPointer<SkinnableComponent> m_host;
    QHash<QString, QPointer<QWidget>> m_parts;
    QStringList m_partOrder;
    QHash<QString, qreal> m_stateOpacity;
    QStringList m_stateOrder;
    QHash<QString, int> m_transitions; // "from>to" -> duration
    QString m_current;
    QPointer<QGraphicsOpacityEffect> m_effect;
    QPointer<QVariantAnimation> m_animation;
};
