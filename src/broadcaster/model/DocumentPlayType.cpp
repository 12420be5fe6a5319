#include "broadcaster/model/DocumentPlayType.h"

#include "broadcaster/model/Asset.h"

QString DocumentPlayType::ofMimeType(const QString &mimeType)
{
    // The same types as the list's table; the one it has more shows as a slide.
    const QString icon = Asset::iconOf(mimeType);
    if (icon == Asset::ICON_VIDEO)
        return VIDEO;
    if (icon == Asset::ICON_AUDIO)
        return AUDIO;
    return IMAGE;
}
