/*
 * Serves the archive's directory rows to Qt's views as a flat table of caption, size and type.
 * SetRows swaps in a whole new listing under a model reset, and the views then pull text, icons
 * and alignment through data. Editing a caption changes nothing here: setData only queues a rename
 * request, and a new name appears once the rows are set again.
 */
#include "gui/main/TFileListModel.h"

#include "gui/common/TextCodec.h"

namespace tarkun::gui {

TFileListModel::TFileListModel(QObject* parent) : QAbstractTableModel(parent) {}

void TFileListModel::SetRows(std::vector<TDirectoryRow> rows)
{
    // The reset also clears the views' selection and current row, so callers pick rows again after
    // a refill.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void TFileListModel::SetIconSource(TIconSource source)
{
    icons_ = std::move(source);
    // With no rows the range would end at row -1, which is no valid index.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int TFileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent gets no rows, or a tree view would find the whole list again under every
    // entry.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TFileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant TFileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TDirectoryRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 0: return FromCp1252(row.Caption);
        case 1: return FromCp1252(row.SizeText);
        case 2: return FromCp1252(row.TypeName);
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == 0 && icons_) {
            QIcon icon = icons_(row.ImageIndex);
            if (!icon.isNull())
                return icon;
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == 1)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return {};
}

QVariant TFileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        switch (section) {
        case 0: return tr("Name");
        case 1: return tr("Size");
        case 2: return tr("Type");
        }
    }
    if (role == Qt::TextAlignmentRole && section == 1)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TFileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TFileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    // The rename refills the list, which must not happen inside the editor's commit.
    std::string old = rows_[static_cast<size_t>(index.row())].Caption;
    QString text = value.toString();
    // The lambda carries copies, since rows_ may have been replaced by the time the event loop
    // runs it.
    QMetaObject::invokeMethod(
        this, [this, old, text] { emit RenameRequested(old, text); }, Qt::QueuedConnection);
    return true;
}

} // namespace tarkun::gui
