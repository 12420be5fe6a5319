#include <QApplication>

#include "KerloBroadcasterAndroid.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    KerloBroadcasterAndroid window;
    window.resize(480, 800);
    window.show();
    return app.exec();
}
