#pragma once

#include "core/BroadcastScope.h"

#include <QHash>
#include <QSet>
#include <memory>

// The broadcasts the server holds, by scope. A broadcast lives while it has
// participants; a terminated one is remembered so that it takes no one again.
class BroadcastDirectory
{
public:
    BroadcastDirectory(const StreamingSettings &settings, const ServerClock *clock);

    // The broadcast of the session's scope, made on first use; none once it
    // was terminated.
    BroadcastScope *scopeFor(const SessionInfo &session);
    BroadcastScope *find(const QString &scopeId) const;
    // Forgets an empty broadcast (and keeps the fact that one was terminated).
    void releaseIfEmpty(const QString &scopeId);
    bool wasTerminated(const QString &scopeId) const { return m_terminated.contains(scopeId); }

    // Given to every broadcast made from now on (see BroadcastScope).
    void setBatchScheduler(std::function<void()> schedule) { m_batchScheduler = std::move(schedule); }
    // Every broadcast's batched changes; true while any batch stays open.
    bool flushBatched();

private:
    StreamingSettings m_settings;
    const ServerClock *m_clock;
    QHash<QString, std::shared_ptr<BroadcastScope>> m_scopes;
    QSet<QString> m_terminated;
    std::function<void()> m_batchScheduler;
};
