#pragma once
// A captioned group of radio buttons with one index, as the wizards' choices use.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace tarkun::gui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Buttons are named objectName() + index ("DescentVersion0", ...) once the group is named.
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;      // -1 when none is checked
    void setItemIndex(int index);
    QRadioButton* button(int index) const;
    int count() const { return static_cast<int>(group_.buttons().size()); }
    void nameButtons();

signals:
    void optionClicked(int index);

private:
    QButtonGroup group_;
};

} // namespace tarkun::gui
