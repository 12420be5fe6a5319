#pragma once

#include <QString>

// One page file of a document: its MIME type and address.
struct AssetEntry
{
    QString type;
    QString url;
};
