#pragma once
// A captioned group of radio buttons with one index, as the wizards' choices use.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace tarkun::gui {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Buttons are named objectName() + index ("DescentVersion0", ...) once the group is named.
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int ItemIndex() const;      // -1 when none is checked
    void SetItemIndex(int index);
    QRadioButton* Button(int index) const;
    int Count() const { return static_cast<int>(group_.buttons().size()); }
    void NameButtons();

signals:
    void Clicked(int index);

private:
    QButtonGroup group_;
};

} // namespace tarkun::gui
