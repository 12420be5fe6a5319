#pragma once

#include "broadcaster/model/SelectModel.h"

#include <QPointer>
#include <QWidget>

#include "broadcaster/component/SelectList.h"

class SkinnableButton;

// A compact select: a toggle button that opens a modal list of items over the
// active view. A pick closes the list and announces change() when its value
// differs; Back closes the list without a change.
class SelectComponent : public QWidget
{
    Q_OBJECT
public:
    explicit SelectComponent(QWidget *parent = nullptr);
    ~SelectComponent() override;

    ValueObjectList *dataProvider() const { return m_model.dataProvider(); }
    void setDataProvider(ValueObjectList *list) { m_model.setDataProvider(list); }
    ValueObject *selectedItem() const { return m_model.selectedItem(); }
    void setSelectedItem(ValueObject *item) { m_model.setSelectedItem(item); }
    SelectModel &model() { return m_model; }

    SkinnableButton *toggleButton() const { return m_toggle; }
    SelectList *popUpList() const { return m_popUp; }
    bool isOpen() const { return m_open; }
    // Width and height fractions of the active view the list takes on this device.
    static QSizeF popUpFractions();

    void toggleButton_clickHandler();
    void closePopUp();

signals:
    void propertyChange(const QString &property);
    void change();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void sizePopUp();
    void popUpListChangeHandler();
    void updateCaption();

    SelectModel m_model;
    SkinnableButton *m_toggle;
    QPointer<SelectList> m_popUp;
    int m_keyListener = -1;
    bool m_open = false;
};
