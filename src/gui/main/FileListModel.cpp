#include "gui/main/FileListModel.h"

#include "gui/common/TextCodec.h"
#include "hog/NameHelpers.h"

#include <QCoreApplication>

namespace tarkun::gui {

namespace {

// A file type's name in the user's language (the core's table is the catalogue's context
// file.type); a name it does not know, such as "DAT file", as it is.
QString typeText(const std::string& name)
{
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x80)
            return fromCp1252(name);
    return QCoreApplication::translate("file.type", name.c_str());
}

} // namespace

FileListModel::FileListModel(QObject* parent) : QAbstractTableModel(parent) {}

FileListModel::~FileListModel()
{
    stopWatching();
}

std::vector<DirectoryRow> FileListModel::rowsOf(HogArchive& hog)
{
    hog.refreshTypes();
    std::vector<DirectoryRow> rows;
    for (int i = 1; i <= hog.entryCount(); ++i) {
        const HogEntry& e = hog.entry(i);
        if (!e.name.empty() && e.name[0] == StaleMarker)
            continue;
        DirectoryRow row;
        row.caption = asciiLower(e.name);
        row.sizeText = e.size > 1024 ? std::to_string(e.size / 1024) + "KB" : std::to_string(e.size);
        row.typeName = e.typeName;
        // The end of the file cuts this one's data: said where the size is read.
        if (i == hog.cutEntryIndex())
            row.typeName += " (cut off: " + std::to_string(hog.cutEntryBytesHeld()) + " of " +
                            std::to_string(hog.cutEntrySize()) + " bytes)";
        row.imageIndex = e.typeCode;
        row.entryIndex = i;
        row.size = e.size;
        rows.push_back(std::move(row));
    }
    return rows;
}

void FileListModel::showArchive(HogArchive& hog)
{
    setRows(rowsOf(hog));
}

void FileListModel::watch(HogArchive& hog)
{
    stopWatching();
    watched_ = &hog;
    hog.addObserver(archiveWatch_);
}

void FileListModel::stopWatching()
{
    if (watched_)
        watched_->removeObserver(archiveWatch_);
    watched_ = nullptr;
}

void FileListModel::ArchiveWatch::entriesChanged(HogArchive& hog)
{
    emit model_.archiveAboutToBeShown();
    model_.showArchive(hog);
    emit model_.archiveShown();
}

void FileListModel::setRows(std::vector<DirectoryRow> rows)
{
    beginResetModel();
    allRows_ = std::move(rows);
    rows_ = orderedRows(allRows_, order_);
    endResetModel();
}

void FileListModel::setOrder(const FileListOrder& order)
{
    beginResetModel();
    order_ = order;
    rows_ = orderedRows(allRows_, order_);
    endResetModel();
}

void FileListModel::setIconSource(IconSource source)
{
    icons_ = std::move(source);
    // Only the pictures in column 0 are announced as changed, so selection survives. An empty
    // model has no valid corner indexes to send.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::DecorationRole});
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const DirectoryRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case 0: return fromCp1252(row.caption);
        case 1: return fromCp1252(row.sizeText);
        case 2: return typeText(row.typeName);
        }
        break;
    case Qt::DecorationRole:
        if (index.column() == 0 && icons_) {
            QIcon icon = icons_(row.imageIndex);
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

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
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

Qt::ItemFlags FileListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren | Qt::ItemIsDragEnabled;
    // Only the name can be edited; setData() refuses the other columns too.
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    return f;
}

bool FileListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return false;
    // The rename refills the list, which must not happen inside the editor's commit.
    std::string old = rows_[static_cast<size_t>(index.row())].caption;
    // The old caption and new text are captured by value, as the row may be gone when the queued
    // call runs.
    QString text = value.toString();
    QMetaObject::invokeMethod(
        this, [this, old, text] { emit renameRequested(old, text); }, Qt::QueuedConnection);
    return true;
}

} // namespace tarkun::gui
