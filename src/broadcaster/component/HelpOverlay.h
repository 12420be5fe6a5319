#pragma once

#include <QWidget>

class ViewStates;

// The help layer over a screen: a dimmed rectangle with the help pictures. States "phone",
// "tablet" and "phone480" (wider first two pictures). A tap anywhere clears the first-run flag and
// raises "help" with HELP_DISMISS.
class HelpOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit HelpOverlay(QWidget *parent = nullptr);

    QString currentState() const;
    // Picks the state from the device class and scale factor (on creation).
    void intRender();
    // The widths of the pictures in the current state, first to last.
    QList<int> pictureWidths() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ViewStates *m_states;
};
