#pragma once

#include <QWidget>

// The application object: the app's main window. Placeholder until the shell lands.
class KerloBroadcasterAndroid : public QWidget
{
    Q_OBJECT
public:
    explicit KerloBroadcasterAndroid(QWidget *parent = nullptr);
};
