#pragma once

#include "platform/ui/GridView.h"
#include "platform/ui/Skin.h"

class CustomDataHeaderRenderer;
class SkinPart;

// The look of the attendee grid: a header row of CustomDataHeaderRenderer cells, rows that
// alternate between white and black at 3 % opacity (installed by the list through
// alternatingRowColorsBackground), separator lines, a hover fill and no visible border.
// States "normal" and "disabled" (alpha 0.5). Styles read from the grid: "borderVisible",
// "borderColor", "borderAlpha", "contentBackgroundColor", "contentBackgroundAlpha",
// "rollOverColor", "chromeColor", "symbolColor".
class DataGridAttendeeSkin : public Skin
{
    Q_OBJECT
public:
    static constexpr int MIN_WIDTH = 89;
    static constexpr int MIN_HEIGHT = 84;

    explicit DataGridAttendeeSkin(QObject *parent = nullptr);

    // The row background factory: white on even rows, black on odd ones, both at alpha 0.03.
    static GridView::RowBackground alternatingRowColorsBackground();
    static QColor rowColor(int row);

    GridView *grid() const;
    CustomDataHeaderRenderer *headerRenderer() const { return m_header; }
    SkinPart *background() const { return m_background; }
    SkinPart *border() const { return m_border; }

    void layout(const QRect &rect) override;

protected:
    void attached() override;
    void styleChanged(const QString &name) override;

private:
    void applyStyles();

    CustomDataHeaderRenderer *m_header = nullptr;
    SkinPart *m_background = nullptr;
    SkinPart *m_border = nullptr;
};
