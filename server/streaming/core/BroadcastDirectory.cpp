#include "core/BroadcastDirectory.h"

#include "core/ServerLog.h"

BroadcastDirectory::BroadcastDirectory(const StreamingSettings &settings, const ServerClock *clock)
    : m_settings(settings), m_clock(clock)
{
}

BroadcastScope *BroadcastDirectory::scopeFor(const SessionInfo &session)
{
    if (m_terminated.contains(session.scopeId))
        return nullptr;
    auto &slot = m_scopes[session.scopeId];
    if (!slot) {
        slot = std::make_shared<BroadcastScope>(session, m_settings, m_clock);
        if (m_batchScheduler)
            slot->setBatchScheduler(m_batchScheduler);
    }
    if (slot->isTerminated())
        return nullptr;
    return slot.get();
}

BroadcastScope *BroadcastDirectory::find(const QString &scopeId) const
{
    const auto it = m_scopes.constFind(scopeId);
    return it == m_scopes.constEnd() ? nullptr : it->get();
}

void BroadcastDirectory::releaseIfEmpty(const QString &scopeId)
{
    const auto it = m_scopes.find(scopeId);
    if (it == m_scopes.end())
        return;
    if ((*it)->isTerminated())
        m_terminated.insert(scopeId);
    if ((*it)->isEmpty()) {
        // What it held when its last participant left: nothing but its chat, when all went well.
        ServerLog::line(QStringLiteral("released broadcast %1: %2")
                            .arg(ServerLog::clean(scopeId), (*it)->sharedObjectSummary()));
        m_scopes.erase(it);
    }
}

bool BroadcastDirectory::flushBatched()
{
    bool open = false;
    for (const auto &scope : std::as_const(m_scopes))
        open = scope->flushBatched() || open;
    return open;
}
