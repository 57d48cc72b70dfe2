/*
 * Builds a captioned column of radio buttons whose ids are their places in the item list, so
 * reading, setting and click reports all share one 0-based index.
 */
#include "gui/mission/TRadioGroup.h"

#include <QVBoxLayout>

namespace tarkun::gui {

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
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
    connect(&group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

int TRadioGroup::ItemIndex() const
{
    return group_.checkedId();
}

// An index without a button, such as -1, leaves the present choice standing.
void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* b = group_.button(index))
        b->setChecked(true);
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return qobject_cast<QRadioButton*>(group_.button(index));
}

// Needs setObjectName first: "MsnType" gives "MsnType0", "MsnType1".
void TRadioGroup::NameButtons()
{
    for (int i = 0; i < Count(); ++i)
        Button(i)->setObjectName(objectName() + QString::number(i));
}

} // namespace tarkun::gui
