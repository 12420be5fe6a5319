#pragma once

#include <QUrl>

// Opens a URL outside the app (browser, store). MobileRuntime holds one; tests put in a recorder.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &url) = 0;
};
