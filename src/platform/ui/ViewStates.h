#pragma once

#include <QObject>
#include <QStringList>

// Named view states of a component ("phone", "tablet", "phone480", ...). The owner keeps one as a
// child and lays itself out from currentState(); a change is announced once, only when real.
class ViewStates : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
public:
    explicit ViewStates(QObject *parent = nullptr, const QStringList &states = {},
                        const QString &initial = {});

    QStringList states() const { return m_states; }
    void setStates(const QStringList &states);
    bool hasState(const QString &name) const { return m_states.contains(name); }

    QString currentState() const { return m_current; }
    // A name outside a non-empty list of states is refused (returns false); with no list every name
    // is accepted.
    bool setCurrentState(const QString &name);

signals:
    void currentStateChanged(const QString &oldState, const QString &newState);

private:
    QStringList m_states;
    QString m_current;
};
