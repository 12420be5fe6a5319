#pragma once

#include <QObject>

#include <functional>

// A timer on the UiClock: one-shot or repeating, owned by its parent so it
// ends with it.
class UiTimer : public QObject
{
    Q_OBJECT
public:
    explicit UiTimer(QObject *parent = nullptr);

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    void setSingleShot(bool on) { m_singleShot = on; }
    bool isSingleShot() const { return m_singleShot; }
    void start(int ms);
    void start() { start(m_interval); }
    void stop() { m_active = false; }
    bool isActive() const { return m_active; }

    // A one-shot timer owned by context that calls fn once and then deletes itself.
    static UiTimer *singleShot(int ms, QObject *context, std::function<void()> fn);

signals:
    void timeout();

private:
    friend class UiClock;
    void fire();

    int m_interval = 0;
    bool m_singleShot = true;
    bool m_active = false;
    qint64 m_deadline = 0;
};
