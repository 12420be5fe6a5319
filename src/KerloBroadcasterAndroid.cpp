#include "KerloBroadcasterAndroid.h"

KerloBroadcasterAndroid::KerloBroadcasterAndroid(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Kerlo Broadcaster"));
}
