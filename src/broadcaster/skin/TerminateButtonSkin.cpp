/*
 * Gives the generic button the terminate picture and leaves drawing to GenericButtonSkin.
 */
#include "broadcaster/skin/TerminateButtonSkin.h"

#include "broadcaster/AssetConstants.h"

TerminateButtonSkin::TerminateButtonSkin(QObject *parent) : GenericButtonSkin(parent)
{
    setButtonIcon(&AssetConstants::IMAGE_TERMINATE());
}
