#pragma once

#include "platform/runtime/UrlOpener.h"

#include <QList>

// Keeps every URL it is asked to open, for tests.
class RecordingUrlOpener : public UrlOpener
{
public:
    bool open(const QUrl &url) override
    {
        opened.append(url);
        return result;
    }

    QList<QUrl> opened;
    bool result = true;
};
