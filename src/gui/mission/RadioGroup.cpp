#include "gui/mission/RadioGroup.h"

#include <QVBoxLayout>

namespace tarkun::gui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        group_.addButton(button, i);
        layout->addWidget(button);
    }
    connect(&group_, &QButtonGroup::idClicked, this, &RadioGroup::optionClicked);
}

int RadioGroup::itemIndex() const
{
    return group_.checkedId();
}

// An index with no button, such as -1, leaves the choice as it is.
void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* b = group_.button(index))
        b->setChecked(true);
}

QRadioButton* RadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(group_.button(index));
}

void RadioGroup::nameButtons()
{
    for (int i = 0; i < count(); ++i)
        button(i)->setObjectName(objectName() + QString::number(i));
}

} // namespace tarkun::gui
