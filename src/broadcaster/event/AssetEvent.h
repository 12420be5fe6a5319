#pragma once

#include "platform/ui/UiEvent.h"

#include <QStringList>

// A document to show (ASSET_PLAY, with its page URLs and MIME type) or the end of
// sharing (ASSET_REMOVE, without URLs).
class AssetEvent : public UiEvent
{
public:
    static inline const QString ASSET_EVENT = QStringLiteral("asset");
    static constexpr int ASSET_PLAY = 2;
    static constexpr int ASSET_REMOVE = 4;

    explicit AssetEvent(const QStringList &urls = QStringList(), int code = 1,
                        const QString &assetsType = QStringLiteral("image/png"),
                        const QString &type = ASSET_EVENT, bool bubbles = true, bool cancelable = false)
        : UiEvent(type, bubbles, cancelable), m_urls(urls), m_code(code), m_assetsType(assetsType)
    {
    }

    const QStringList &urls() const { return m_urls; }
    int code() const { return m_code; }
    QString assetsType() const { return m_assetsType; }

    UiEvent *clone() const override
    {
        return new AssetEvent(m_urls, m_code, m_assetsType, type(), bubbles(), cancelable());
    }

private:
    QStringList m_urls;
    int m_code;
    QString m_assetsType;
};
