#pragma once

#include <QList>
#include <QString>

// One document of a host's library; files are paths relative to the library folder.
struct DocumentRecord
{
    struct Page
    {
        int num = 0;
        QString mimeType;
        QString path;
    };

    qint64 id = 0;
    qint64 accountId = 0;
    QString label;
    QString mimeType;
    QString pageType;
    QString path;
    QList<Page> pages;
};
