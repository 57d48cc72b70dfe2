#pragma once
// The file list: one model shown as large icons, small icons, a list or details. An icon
// list and a details tree share the model and one selection model; only one is visible.

#include <QStackedWidget>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QTreeView;

namespace tarkun::gui {

class TFileListModel;

class TMainView : public QStackedWidget {
    Q_OBJECT
public:
    enum Style { LargeIcons = 1, SmallIcons = 2, List = 3, Details = 4 };

    explicit TMainView(TFileListModel& model, QWidget* parent = nullptr);

    void SetStyle(int style);
    int CurrentStyle() const { return style_; }

    QAbstractItemView* CurrentView() const;
    QListView* IconView() const { return list_; }
    QTreeView* DetailsView() const { return tree_; }
    QItemSelectionModel* Selection() const { return selection_; }

    // Selected rows, top to bottom.
    std::vector<int> SelectedRows() const;
    bool HasSelection() const;
    // The row with the keyboard focus (current index), -1 when none.
    int FocusedRow() const;
    // Selects only row and scrolls it into view.
    void SelectRow(int row);
    void ClearSelection();
    // True when one of the views (or an editor inside it) has the keyboard focus.
    bool HasListFocus() const;
    // Begins the in-place edit of a row's name.
    void EditRow(int row);

signals:
    // A mouse button was released over the list (after the click changed the selection).
    void Clicked();
    void ContextMenuWanted(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The context-menu key on a view arrives here: the menu opens at the focused row.
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TFileListModel& model_;
    QListView* list_;
    QTreeView* tree_;
    QItemSelectionModel* selection_;
    int style_ = Details;
};

} // namespace tarkun::gui
