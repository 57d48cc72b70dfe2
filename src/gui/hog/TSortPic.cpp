/*
 * Builds a modal dialog with one group of radio buttons for the sort key and one for the
 * direction, and converts between the checked button and an enum value. Button ids link the two
 * sides: RadioGroup numbers the buttons from 0 in caption order, and the getters and setters cast
 * those ids to and from TSortKey and TSortOrder. A caller can preset the choice, run the dialog
 * and read the choice back.
 */
#include "gui/hog/TSortPic.h"
#include "gui/common/Placement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tarkun::gui {

namespace {

// The item's index becomes its id in the group, so the captions must stay in the order of the enum
// values: "By Size" is third, gets id 2 and the object name "HowBox2".
QGroupBox* RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
                      QButtonGroup* group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], box);
        b->setObjectName(name + QString::number(i));
        group->addButton(b, i);
        layout->addWidget(b);
    }
    layout->addStretch();
    return box;
}

} // namespace

TSortPic::TSortPic(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SortPic"));
    setWindowTitle(tr("Sort options"));
    setModal(true);

    how_ = new QButtonGroup(this);
    order_ = new QButtonGroup(this);
    auto* howBox = RadioGroup(this, QStringLiteral("HowBox"), tr("How do you want it sorted?"),
                              {tr("By Name"), tr("By Type"), tr("By Size"),
                               tr("I don't")},
                              how_);
    auto* orderBox = RadioGroup(this, QStringLiteral("OrderBox"), tr("In what order?"),
                                {tr("Ascending"), tr("Descending")}, order_);

    ok_ = new QPushButton(tr("&OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* groups = new QHBoxLayout;
    groups->addWidget(howBox);
    groups->addWidget(orderBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Gives each exclusive group a checked button from the start.
    SetKey(TSortKey::ByName);
    SetOrder(TSortOrder::Ascending);
}

TSortKey TSortPic::Key() const
{
    // checkedId() is -1 while no button is checked; max() turns that into id 0, the first caption.
    return static_cast<TSortKey>(std::max(0, how_->checkedId()));
}

TSortOrder TSortPic::Order() const
{
    return static_cast<TSortOrder>(std::max(0, order_->checkedId()));
}

void TSortPic::SetKey(TSortKey key)
{
    // button() returns null for an id the group lacks, so the key must lie in 0 to 3.
    how_->button(static_cast<int>(key))->setChecked(true);
}

void TSortPic::SetOrder(TSortOrder order)
{
    order_->button(static_cast<int>(order))->setChecked(true);
}

void TSortPic::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreOnScreen(*this);
}

} // namespace tarkun::gui
