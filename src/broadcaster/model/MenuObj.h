#pragma once

#include "broadcaster/model/MenuIconType.h"

#include <QObject>
#include <QString>

// One row of the in-meeting menu; a change of its icon type is announced.
class MenuObj : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int iconType READ iconType WRITE setIconType NOTIFY iconTypeChanged)
public:
    explicit MenuObj(const QString &name = {}, const QString &description = {},
                     int iconType = MenuIconType::ICON_TYPE_NONE, QObject *parent = nullptr);

    QString name;
    QString description;

    int iconType() const { return m_iconType; }
    void setIconType(int type);

signals:
    void iconTypeChanged(int type);

private:
    int m_iconType;
};
