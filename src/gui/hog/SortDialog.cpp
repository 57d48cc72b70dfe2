#include "gui/hog/SortDialog.h"
#include "gui/common/Placement.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tarkun::gui {

namespace {

// The box owns the buttons, while the group only tracks which one is checked. The index i serves
// as both id and name suffix, so the third item of HowBox has id 2 and is called HowBox2.
QGroupBox* radioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items,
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

SortDialog::SortDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SortPic"));
    setWindowTitle(tr("Sort options"));
    setModal(true);

    how_ = new QButtonGroup(this);
    order_ = new QButtonGroup(this);
    auto* howBox = radioGroup(this, QStringLiteral("HowBox"), tr("How do you want it sorted?"),
                              {tr("By Name"), tr("By Type"), tr("By Size"),
                               tr("I don't")},
                              how_);
    auto* orderBox = radioGroup(this, QStringLiteral("OrderBox"), tr("In what order?"),
                                {tr("Ascending"), tr("Descending")}, order_);

    ok_ = new QPushButton(tr("&OK"), this);
    ok_->setObjectName(QStringLiteral("OKBtn"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(tr("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("CancelBtn"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("ReWriteNote"));
    note_->setWordWrap(true);
    setArchiveName(QString());

    auto* groups = new QHBoxLayout;
    groups->addWidget(howBox);
    groups->addWidget(orderBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(note_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setKey(SortKey::ByName);
    setOrder(SortOrder::Ascending);
}

// checkedId() is -1 when nothing is checked; max turns that into 0, the first choice, before the
// cast.
SortKey SortDialog::key() const
{
    return static_cast<SortKey>(std::max(0, how_->checkedId()));
}

SortOrder SortDialog::order() const
{
    return static_cast<SortOrder>(std::max(0, order_->checkedId()));
}

// The key must have a button, here 0 to 3, because button() returns null for an unknown id.
// Checking one button unchecks the others, as the group is exclusive by default.
void SortDialog::setKey(SortKey key)
{
    how_->button(static_cast<int>(key))->setChecked(true);
}

void SortDialog::setOrder(SortOrder order)
{
    order_->button(static_cast<int>(order))->setChecked(true);
}

void SortDialog::setArchiveName(const QString& name)
{
    note_->setText(tr("OK re-writes %1 in this order, without its deleted entries. Cancel leaves it as it is.")
                       .arg(name.isEmpty() ? tr("the archive") : name));
}

// Centres after the base class has handled the event, and does so on each showing, so a position
// the user dragged the dialog to is not kept.
void SortDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

} // namespace tarkun::gui
