/*
 * Passes its own STYLE_NAME, which hides TabSkin's, to the protected constructor.
 */
#include "broadcaster/skin/SelectedTabSkin.h"

SelectedTabSkin::SelectedTabSkin(QObject *parent) : TabSkin(STYLE_NAME, parent) {}
