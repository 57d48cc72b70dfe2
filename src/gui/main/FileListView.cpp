#include "gui/main/FileListView.h"

#include <QLineEdit>

#include "gui/main/FileListModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <set>

namespace tarkun::gui {

FileListView::FileListView(FileListModel& model, QWidget* parent)
    : QStackedWidget(parent), model_(model), list_(new QListView(this)), tree_(new QTreeView(this))
{
    setObjectName(QStringLiteral("MainView"));
    list_->setObjectName(QStringLiteral("MainViewIcons"));
    tree_->setObjectName(QStringLiteral("MainViewDetails"));

    list_->setModel(&model_);
    tree_->setModel(&model_);
    selection_ = tree_->selectionModel();
    QItemSelectionModel* unused = list_->selectionModel();
    list_->setSelectionModel(selection_);
    delete unused;

    const auto triggers = QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(tree_)}) {
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setEditTriggers(triggers);
        v->setContextMenuPolicy(Qt::NoContextMenu);
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        addWidget(v);
    }

    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSortingEnabled(false);
    // A header click orders the view (name, size, type; again: backwards; a third time: the
    // archive's order); the Type column takes the room left.
    tree_->header()->setSectionsClickable(true);
    tree_->header()->setSortIndicatorShown(false);
    tree_->header()->setSectionsMovable(false);
    tree_->header()->setStretchLastSection(true);
    connect(tree_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { setOrder(model_.order().clicked(column)); });
    connect(tree_->header(), &QHeaderView::sectionResized, this, [this] { emit layoutChanged(); });
    tree_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    tree_->setColumnWidth(0, 140);
    tree_->setColumnWidth(1, sizeColumnWidth(60));
    tree_->setColumnWidth(2, 100);

    list_->setModelColumn(0);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWrapping(true);
    list_->setUniformItemSizes(false);

    setStyle(Details);
}

void FileListView::setStyle(int style)
{
    if (style < LargeIcons || style > Details)
        style = Details;
    style_ = style;
    // Changing a list view's mode or movement turns its drags and drops off: keep them.
    const bool dragEnabled = list_->dragEnabled();
    const bool acceptDrops = list_->acceptDrops();
    const bool viewportDrops = list_->viewport()->acceptDrops();
    const int small = QApplication::style()->pixelMetric(QStyle::PM_SmallIconSize);
    const int large = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
    switch (style) {
    case LargeIcons:
        list_->setViewMode(QListView::IconMode);
        list_->setMovement(QListView::Static);
        list_->setIconSize(QSize(large, large));
        list_->setFlow(QListView::LeftToRight);
        list_->setWrapping(true);
        list_->setGridSize(QSize(std::max(96, large * 2 + 24), large + 2 * fontMetrics().height() + 10));
        list_->setWordWrap(true);
        list_->setTextElideMode(Qt::ElideRight);
        break;
    case SmallIcons:
    case List:
        list_->setViewMode(QListView::ListMode);
        list_->setMovement(QListView::Static);
        list_->setIconSize(QSize(small, small));
        // Small icons run across in rows; the list runs down in columns.
        list_->setFlow(style == SmallIcons ? QListView::LeftToRight : QListView::TopToBottom);
        list_->setWrapping(true);
        list_->setGridSize(style == SmallIcons ? QSize(120, small + 6) : QSize());
        list_->setWordWrap(false);
        break;
    case Details:
        tree_->setIconSize(QSize(small, small));
        break;
    }
    list_->setDragEnabled(dragEnabled);
    list_->setAcceptDrops(acceptDrops);
    list_->viewport()->setAcceptDrops(viewportDrops);
    bool hadFocus = hasListFocus();
    setCurrentWidget(style == Details ? static_cast<QWidget*>(tree_) : static_cast<QWidget*>(list_));
    if (hadFocus)
        currentView()->setFocus();
}

QAbstractItemView* FileListView::currentView() const
{
    return style_ == Details ? static_cast<QAbstractItemView*>(tree_) : static_cast<QAbstractItemView*>(list_);
}

std::vector<int> FileListView::selectedRows() const
{
    // A selected row gives one index per column. The set drops the repeats and sorts: rows 5 and 2
    // give six indexes and come back as {2, 5}.
    std::set<int> rows;
    for (const QModelIndex& i : selection_->selectedIndexes())
        rows.insert(i.row());
    return {rows.begin(), rows.end()};
}

bool FileListView::hasSelection() const
{
    return selection_->hasSelection();
}

int FileListView::firstSelectedRow() const
{
    // Ranges are not in row order, so the smallest top is searched for: 7 to 9 and 2 to 3 give 2.
    // The result is -1 with no selection.
    int first = -1;
    for (const QItemSelectionRange& range : selection_->selection())
        if (range.isValid() && (first == -1 || range.top() < first))
            first = range.top();
    return first;
}

int FileListView::focusedRow() const
{
    // The current row can differ from the selected ones, and may not be selected at all; -1 means
    // there is none.
    QModelIndex i = selection_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void FileListView::selectRow(int row)
{
    QModelIndex i = model_.index(row, 0);
    selection_->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    currentView()->scrollTo(i);
}

void FileListView::clearSelection()
{
    selection_->clear();
}

bool FileListView::hasListFocus() const
{
    QWidget* f = QApplication::focusWidget();
    // isAncestorOf() does not count the widget itself, hence the direct comparisons. It does cover
    // children such as an open name editor, which therefore counts as list focus.
    return f && (f == list_ || f == tree_ || list_->isAncestorOf(f) || tree_->isAncestorOf(f));
}

void FileListView::setOrder(const FileListOrder& order)
{
    const Kept kept = keep();
    model_.setOrder(order);
    restore(kept);
    QHeaderView* header = tree_->header();
    header->setSortIndicatorShown(order.column >= 0);
    if (order.column >= 0)
        header->setSortIndicator(order.column, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (const int r = focusedRow(); r >= 0)
        currentView()->scrollTo(model_.index(r, 0));
    emit layoutChanged();
}

int FileListView::sizeColumnWidth(int wanted) const
{
    // Never so narrow that the largest size an archive holds ("2097151KB") is cut short.
    const int fits = tree_->fontMetrics().horizontalAdvance(QStringLiteral("2097151KB")) +
                     2 * tree_->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, tree_) + 8;
    return std::max(wanted, fits);
}

std::string FileListView::columnWidths() const
{
    return std::to_string(tree_->columnWidth(0)) + " " + std::to_string(tree_->columnWidth(1));
}

void FileListView::setColumnWidths(const std::string& text)
{
    int name = 0, size = 0;
    if (std::sscanf(text.c_str(), "%d %d", &name, &size) == 2 && name >= 20 && name <= 2000 && size >= 20 &&
        size <= 2000) {
        tree_->setColumnWidth(0, name);
        tree_->setColumnWidth(1, sizeColumnWidth(size));
    }
}

void FileListView::selectAll()
{
    currentView()->selectAll();
}

QLineEdit* FileListView::openEditor() const
{
    // The delegate's editor is a line edit in the viewport, hidden once the edit ends.
    for (QLineEdit* edit : currentView()->viewport()->findChildren<QLineEdit*>())
        if (edit->isVisible())
            return edit;
    return nullptr;
}

FileListView::Kept FileListView::keep() const
{
    Kept kept;
    for (int row : selectedRows())
        kept.selected.push_back(model_.caption(row));
    const int focused = focusedRow();
    if (focused >= 0)
        kept.focused = model_.caption(focused);
    if (QLineEdit* edit = openEditor()) {
        const QModelIndex at = currentView()->currentIndex();
        if (at.isValid()) {
            kept.editedCaption = model_.caption(at.row());
            kept.editText = edit->text();
            kept.editCursor = edit->cursorPosition();
        }
    }
    return kept;
}

bool FileListView::restore(const Kept& kept)
{
    const auto rowOf = [this](const std::string& caption) {
        for (int r = 0; r < model_.rowCount(); ++r)
            if (model_.caption(r) == caption)
                return r;
        return -1;
    };
    QItemSelection again;
    for (const std::string& caption : kept.selected)
        if (const int r = rowOf(caption); r >= 0)
            again.select(model_.index(r, 0), model_.index(r, model_.columnCount() - 1));
    selection_->select(again, QItemSelectionModel::ClearAndSelect);
    if (const int r = kept.focused.empty() ? -1 : rowOf(kept.focused); r >= 0)
        selection_->setCurrentIndex(model_.index(r, 0), QItemSelectionModel::NoUpdate);
    if (!kept.editing())
        return true;
    const int r = rowOf(kept.editedCaption);
    if (r < 0)
        return false;
    // The selection stays as it was restored above.
    const QModelIndex at = model_.index(r, 0);
    selection_->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    currentView()->edit(at);
    if (QLineEdit* edit = openEditor()) {
        edit->setText(kept.editText);
        edit->setCursorPosition(kept.editCursor);
    }
    return true;
}

bool FileListView::eventFilter(QObject* watched, QEvent* event)
{
    // Shift+F10 opens the context menu as the menu key does.
    if ((watched == list_ || watched == tree_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            // The points can stay empty, because contextMenuEvent() works out its own position for
            // keyboard requests.
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            contextMenuEvent(&menu);
            return true;
        }
    }
    const bool viewport = watched == list_->viewport() || watched == tree_->viewport();
    if (viewport && event->type() == QEvent::ContextMenu) {
        emit contextMenuWanted(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}

void FileListView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard) {
        QStackedWidget::contextMenuEvent(event);
        return;
    }
    QAbstractItemView* view = currentView();
    const QModelIndex current = selection_->currentIndex();
    // visualRect() is in viewport coordinates, so the mapping below goes through the viewport and
    // not the view. Without a current row the menu opens at the viewport's top left corner.
    const QPoint at = current.isValid() ? view->visualRect(current).center() : QPoint(0, 0);
    emit contextMenuWanted(view->viewport()->mapToGlobal(at));
    event->accept();
}

} // namespace tarkun::gui
