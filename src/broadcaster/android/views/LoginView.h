#pragma once

#include "platform/ui/View.h"

// The first view: the background and the logo of the login screen, without its controls yet.
class LoginView : public View
{
    Q_OBJECT
public:
    explicit LoginView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
