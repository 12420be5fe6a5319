#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class BroadcasterConfig;
class RemoteCaller;

// One of the host's two audience permissions and its change: the web service is told first
// with a property update; only when that has succeeded is the configuration flag set and the
// remote call of the same permission sent. A failure leaves both untouched and is announced,
// so the switch can tell the user and go back.
class AudiencePermission : public QObject
{
    Q_OBJECT
public:
    enum Kind
    {
        PublicChat,
        PublicAttendeeList
    };
    enum class State
    {
        Idle,
        Waiting,
        Failed
    };

    // The property update: POST the value under the property name; exactly one of the two
    // handlers runs, at most once.
    using Request =
        std::function<void(const QString &propertyName, bool value, std::function<void()> onComplete,
                           std::function<void(const QString &error)> onFailure)>;

    AudiencePermission(Kind kind, BroadcasterConfig *configuration, std::shared_ptr<RemoteCaller> caller,
                       Request request, QObject *parent = nullptr);

    static QString propertyName(Kind kind);
    static QString remoteCall(Kind kind);
    static QString failureMessage(Kind kind);

    Kind kind() const { return m_kind; }
    // Where the call goes after a completed update.
    void setCaller(std::shared_ptr<RemoteCaller> caller) { m_caller = std::move(caller); }
    void setRequest(Request request) { m_request = std::move(request); }
    State state() const { return m_state; }

    // Starts the change to the value the switch was flipped to. Ignored unless idle.
    bool start(bool value);
    // The failure has been shown and the switch turned back: ready for the next flip.
    void acknowledgeFailure();

signals:
    void stateChanged(AudiencePermission::State state);
    void succeeded(bool value);
    void failed(const QString &message);

private:
    void setState(State state);

    Kind m_kind;
    QPointer<BroadcasterConfig> m_configuration;
    std::shared_ptr<RemoteCaller> m_caller;
    Request m_request;
    State m_state = State::Idle;
};
