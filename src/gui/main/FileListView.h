#pragma once
// The file list: one model shown as large icons, small icons, a list or details. An icon
// list and a details tree share the model and one selection model; only one is visible.

#include <QStackedWidget>
#include <QString>
#include <string>
#include <vector>

class QAbstractItemView;
class QLineEdit;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace tarkun::gui {

class FileListModel;
struct FileListOrder;

class FileListView : public QStackedWidget {
    Q_OBJECT
public:
    enum Style { LargeIcons = 1, SmallIcons = 2, List = 3, Details = 4 };

    explicit FileListView(FileListModel& model, QWidget* parent = nullptr);

    void setStyle(int style);
    int currentStyle() const { return style_; }

    QAbstractItemView* currentView() const;
    QListView* iconView() const { return list_; }
    QTreeView* detailsView() const { return tree_; }
    QItemSelectionModel* selection() const { return selection_; }

    // Selected rows, top to bottom.
    std::vector<int> selectedRows() const;
    bool hasSelection() const;
    // The lowest selected row, -1 when none (without listing the whole selection).
    int firstSelectedRow() const;
    // The row with the keyboard focus (current index), -1 when none.
    int focusedRow() const;
    // Selects only row and scrolls it into view.
    void selectRow(int row);
    void clearSelection();
    // True when one of the views (or an editor inside it) has the keyboard focus.
    bool hasListFocus() const;

    // What a refill of the model would lose: the selected and the focused rows' captions and
    // an in-place edit under way (its row's caption, the typed text, the cursor).
    struct Kept {
        std::vector<std::string> selected;
        std::string focused;
        std::string editedCaption;
        QString editText;
        int editCursor = -1;
        bool editing() const { return editCursor >= 0; }
    };
    Kept keep() const;
    // After a refill: selects again the rows whose captions are still there and reopens the
    // edit with its typed text; false when the edited row is gone.
    bool restore(const Kept& kept);
    // The in-place editor open in the current view, or null.
    QLineEdit* openEditor() const;

    // Orders and filters the rows shown, keeping the selection.
    void setOrder(const FileListOrder& order);
    // Widths of the Name and Size columns ("140 60"; Type takes the rest), and back.
    std::string columnWidths() const;
    void setColumnWidths(const std::string& text);
    void selectAll();

signals:
    void contextMenuWanted(const QPoint& globalPos);
    // The order or a column width changed (for the settings).
    void layoutChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The context-menu key on a view arrives here: the menu opens at the focused row.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // wanted, or wider where the Size column's texts need it.
    int sizeColumnWidth(int wanted) const;
    FileListModel& model_;
    QListView* list_;
    QTreeView* tree_;
    QItemSelectionModel* selection_;
    int style_ = Details;
};

} // namespace tarkun::gui
