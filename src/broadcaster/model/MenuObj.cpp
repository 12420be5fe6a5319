/*
 * Holds one menu row's texts and icon type, storing a new type before announcing it, so listeners
 * already read the new value; setting the same type again emits nothing.
 */
#include "broadcaster/model/MenuObj.h"

MenuObj::MenuObj(const QString &name_, const QString &description_, int iconType, QObject *parent)
    : QObject(parent), name(name_), description(description_), m_iconType(iconType)
{
}

void MenuObj::setIconType(int type)
{
    if (type == m_iconType)
        return;
    m_iconType = type;
    emit iconTypeChanged(type);
}
