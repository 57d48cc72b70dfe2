#pragma once
// Rows of the main window's file list: name, size and type of every live entry. One model
// serves all four view styles. Names are 8-bit and shown as Windows-1252.

#include "hog/HogArchive.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <vector>

namespace tarkun::gui {

class FileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using IconSource = std::function<QIcon(int typeCode)>;

    explicit FileListModel(QObject* parent = nullptr);

    void setRows(std::vector<DirectoryRow> rows);
    const std::vector<DirectoryRow>& rows() const { return rows_; }
    // Caption bytes of a row (the entry's name in lower case).
    const std::string& caption(int row) const { return rows_[static_cast<size_t>(row)].caption; }

    // Where row pictures come from; switched between large and small by the view style.
    void setIconSource(IconSource source);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A confirmed in-place edit: the row's caption before the edit and the edited text.
    void renameRequested(const std::string& oldCaption, const QString& newText);

private:
    std::vector<DirectoryRow> rows_;
    IconSource icons_;
};

} // namespace tarkun::gui
