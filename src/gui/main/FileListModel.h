#pragma once
// Rows of the main window's file list: name, size and type of every live entry. One model
// serves all four view styles. Names are 8-bit and shown as Windows-1252.

#include "gui/main/FileListOrder.h"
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
    ~FileListModel() override;

    // Every live entry's row, in the archive's order; shown as the order and filter say.
    void setRows(std::vector<DirectoryRow> rows);
    // The rows of hog's live entries, typed afresh, in the archive's order.
    static std::vector<DirectoryRow> rowsOf(HogArchive& hog);
    // setRows(rowsOf(hog)).
    void showArchive(HogArchive& hog);
    // Shows hog's rows whenever it says its entries changed, and says so before
    // (archiveAboutToBeShown) and after (archiveShown); until stopWatching or the model goes. One archive at a time.
    void watch(HogArchive& hog);
    void stopWatching();
    // The rows shown, top to bottom.
    const std::vector<DirectoryRow>& rows() const { return rows_; }
    const std::vector<DirectoryRow>& allRows() const { return allRows_; }
    void setOrder(const FileListOrder& order);
    const FileListOrder& order() const { return order_; }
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
    // The watched archive's rows are about to be shown afresh, and were.
    void archiveAboutToBeShown();
    void archiveShown();

private:
    class ArchiveWatch : public HogArchive::Observer {
    public:
        explicit ArchiveWatch(FileListModel& model) : model_(model) {}
        void entriesChanged(HogArchive& hog) override;

    private:
        FileListModel& model_;
    };
    ArchiveWatch archiveWatch_{*this};
    HogArchive* watched_ = nullptr;
    std::vector<DirectoryRow> allRows_;
    std::vector<DirectoryRow> rows_;
    FileListOrder order_;
    IconSource icons_;
};

} // namespace tarkun::gui
