#include "gui/hog/UndeleteDialog.h"
#include "gui/common/Placement.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarkun::gui {

namespace {
constexpr int NameRole = Qt::UserRole + 1;
constexpr int IndexRole = Qt::UserRole + 2;
}

UndeleteDialog::UndeleteDialog(MainServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("UndelForm"));
    setWindowTitle(tr("Undelete"));
    setModal(true);

    label_ = new QLabel(tr("The following files are deleted:"), this);
    label_->setObjectName(QStringLiteral("Label1"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("DeletedFilesList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->installEventFilter(this);
    undelete_ = new QPushButton(tr("&Undelete"), this);
    undelete_->setObjectName(QStringLiteral("UndeleteBtn"));
    undelete_->setAutoDefault(false);
    done_ = new QPushButton(tr("&Done"), this);
    done_->setObjectName(QStringLiteral("DoneBtn"));
    done_->setAutoDefault(false);

    connect(list_, &QListWidget::itemSelectionChanged, this,
            [this] { undelete_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(undelete_, &QPushButton::clicked, this, &UndeleteDialog::undeleteSelected);
    connect(done_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(undelete_);
    buttons->addWidget(done_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(list_);
    layout->addLayout(buttons);
    setFixedSize(340, 240);
}

void UndeleteDialog::execute()
{
    fillList();
    if (list_->count() == 0)
        return;
    // Tells fillList() that there is a running dialog to end; the fill above ran without it, so an
    // empty list there just returns.
    executing_ = true;
    services_.dialogs().exec(*this);
    executing_ = false;
}

void UndeleteDialog::fillList()
{
    list_->clear();
    // Every deleted entry, oldest first: two copies of one name are two rows, each with its
    // size and position, and each brings back its own bytes.
    for (const DeletedEntry& row : deletedEntries(services_.hog())) {
        const QString size = row.size == 1 ? tr("1 byte") : tr("%1 bytes").arg(row.size);
        auto* item = new QListWidgetItem(
            tr("%1  (%2, entry %3)").arg(fromCp1252(row.storedName), size).arg(row.index), list_);
        item->setData(NameRole, QByteArray::fromStdString(row.storedName));
        item->setData(IndexRole, row.index);
        item->setToolTip(tr("%1: %2 bytes at offset %3, entry %4 of the directory")
                             .arg(fromCp1252(row.storedName))
                             .arg(row.size)
                             .arg(row.offset)
                             .arg(row.index));
    }
    list_->clearSelection();
    list_->setCurrentRow(-1);
    undelete_->setEnabled(false);
    if (list_->count() == 0 && executing_)
        done(QDialog::Accepted);
}

void UndeleteDialog::undeleteSelected()
{
    QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty())
        return;
    const std::string name = selected.front()->data(NameRole).toByteArray().toStdString();
    const int index = selected.front()->data(IndexRole).toInt();
    // The entry's own name is proposed: the user fills in its first character.
    const QString answer = services_.dialogs().input(this, tr("Rename"),
                                                     fromCp1252(undeletePrompt(name)), fromCp1252(name));
    const std::string newName = entryNameFromText(answer);
    HogArchive& hog = services_.hog();
    // The row chosen is the entry renamed, whichever other entry bears its name.
    const std::string refusal = hog.nameTakenText(index, newName);
    if (!refusal.empty())
        services_.feedback().warning(refusal);
    else if (index >= 1 && index <= hog.entryCount() && hog.entry(index).storedName == name)
        hog.renameIndex(index, newName);
    fillList();
}

bool UndeleteDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The row the keyboard is on counts as chosen: the focus puts the cursor on the
            // first row without selecting it, and with one row no arrow key selects it.
            if (!undelete_->isEnabled() && list_->currentItem())
                list_->currentItem()->setSelected(true);
            // Selecting the row above has already run the itemSelectionChanged handler, so the
            // button is enabled by now. Enter is swallowed even when nothing could be chosen.
            if (undelete_->isEnabled())
                undeleteSelected();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void UndeleteDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

} // namespace tarkun::gui
