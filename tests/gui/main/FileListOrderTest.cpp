// The order and filter of the file list's rows, and the window's header clicks and filter
// box over a real archive (whose own order stays as it is).

#include "MainWindowFixture.h"

#include "gui/main/FileListOrder.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

namespace tarkun::test {
namespace {

gui::DirectoryRow row(const std::string& caption, int64_t size, const std::string& type)
{
    gui::DirectoryRow r;
    r.caption = caption;
    r.size = size;
    r.typeName = type;
    return r;
}

std::vector<std::string> names(const std::vector<gui::DirectoryRow>& rows)
{
    std::vector<std::string> out;
    for (const gui::DirectoryRow& r : rows)
        out.push_back(r.caption);
    return out;
}

TEST(FileListOrder, OrdersAndFiltersTheRowsShown)
{
    const std::vector<gui::DirectoryRow> rows = {row("level2.rl2", 900, "Descent II level"), row("b.txb", 20, "Briefing"),
                                            row("Level1.rl2", 50, "Descent II level"), row("a.pcx", 20, "Picture")};
    struct Case {
        int column;
        bool descending;
        const char* filter;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {-1, false, "", {"level2.rl2", "b.txb", "Level1.rl2", "a.pcx"}}, // the archive's order
        {0, false, "", {"a.pcx", "b.txb", "Level1.rl2", "level2.rl2"}},  // names without case
        {0, true, "", {"level2.rl2", "Level1.rl2", "b.txb", "a.pcx"}},
        {1, false, "", {"b.txb", "a.pcx", "Level1.rl2", "level2.rl2"}}, // ties keep the archive's order
        {2, false, "", {"b.txb", "Level1.rl2", "level2.rl2", "a.pcx"}}, // type, then name
        {-1, false, "*.RL2", {"level2.rl2", "Level1.rl2"}},             // wildcards, without case
        {-1, false, "level?.rl2", {"level2.rl2", "Level1.rl2"}},
        {0, false, "brief", {"b.txb"}},                                  // a part of the type
        {-1, false, "x*", {}},
    };
    for (const Case& c : cases) {
        gui::FileListOrder order;
        order.column = c.column;
        order.descending = c.descending;
        order.filter = QString::fromLatin1(c.filter);
        EXPECT_EQ(names(gui::orderedRows(rows, order)), c.shown) << c.column << c.descending << c.filter;
    }

    // Clicks: ascending, descending, the archive's order; another column starts ascending.
    gui::FileListOrder order;
    order = order.clicked(1);
    EXPECT_EQ(order.text(), "1 0");
    order = order.clicked(1);
    EXPECT_EQ(order.text(), "1 1");
    EXPECT_EQ(order.clicked(2).text(), "2 0");
    order = order.clicked(1);
    EXPECT_EQ(order.text(), "-1 0");
    EXPECT_EQ(gui::FileListOrder::fromText("2 1").text(), "2 1");
    EXPECT_EQ(gui::FileListOrder::fromText("7 1").text(), "-1 0");
    EXPECT_EQ(gui::FileListOrder::fromText("junk").text(), "-1 0");
}

TEST_F(MainWindowTest, HeaderClicksAndTheFilterOrderTheViewNotTheArchive)
{
    const std::string path = archive("s.hog", {{"C.TXT", "ccc"}, {"A.PCX", "a"}, {"B.TXT", "bb"}});
    const std::string bytes = readFile(path);
    start({QString::fromStdString(path)});
    QHeaderView* header = form->mainView()->detailsView()->header();
    select({2}); // b.txt
    header->sectionClicked(0);
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.pcx", "b.txt", "c.txt"}));
    EXPECT_EQ(form->selectedCaptions(), std::vector<std::string>{"b.txt"}); // the same entry
    header->sectionClicked(1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"a.pcx", "b.txt", "c.txt"}));
    header->sectionClicked(1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"c.txt", "b.txt", "a.pcx"}));
    EXPECT_EQ(readFile(path), bytes);

    // Delete in the sorted view: the entry shown, and the row that took its place after it.
    select({0});
    form->commands().deleteSelected();
    EXPECT_EQ(captions(), (std::vector<std::string>{"b.txt", "a.pcx"}));
    EXPECT_EQ(form->selectedCaptions(), std::vector<std::string>{"b.txt"});
    EXPECT_EQ(hog.entry(1).name, "?.TXT");

    auto* filter = form->findChild<QLineEdit*>(QStringLiteral("FilterBox"));
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("*.pcx"));
    EXPECT_EQ(captions(), std::vector<std::string>{"a.pcx"});
    EXPECT_TRUE(form->findChild<QLabel*>(QStringLiteral("SummaryPanel"))->text().contains(QStringLiteral("1 shown")));
    // The clear button shows while there is text, and clearing brings every row back.
    auto* clearButton = filter->findChild<QAction*>(QStringLiteral("ClearButton"));
    ASSERT_NE(clearButton, nullptr);
    EXPECT_TRUE(clearButton->isVisible());
    clearButton->trigger();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_FALSE(clearButton->isVisible());
    EXPECT_EQ(captions().size(), 2u);

    // The order is kept in the settings and comes back with the next window.
    dialogs.choices = {0}; // OK: leave the deleted entry
    form->close();
    EXPECT_TRUE(iniHas("ListSort", "1 1")) << ini();
    form.reset();
    hog.clear();
    start({QString::fromStdString(path)});
    EXPECT_EQ(captions(), (std::vector<std::string>{"b.txt", "a.pcx"}));
}

TEST_F(MainWindowTest, SelectAllExtractAllAndClose)
{
    const std::string path = archive("x.hog", {{"A.TXT", "a"}, {"B.TXT", "bb"}});
    start({QString::fromStdString(path)});
    actionNamed(*form, "SelectAll1")->trigger();
    EXPECT_EQ(form->mainView()->selectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(actionNamed(*form, "SelectAll1")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    EXPECT_EQ(actionNamed(*form, "AddFile1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

    const std::string out = dir.file("all");
    std::filesystem::create_directories(out);
    select({});
    dialogs.folderAnswers.push_back(QString::fromStdString(out));
    form->commands().extractAll();
    EXPECT_EQ(readFile(out + "/a.txt"), "a");
    EXPECT_EQ(readFile(out + "/b.txt"), "bb");

    form->commands().extractSelected(); // nothing selected: says why
    EXPECT_TRUE(status().contains(QStringLiteral("Select the entries")));

    form->commands().closeArchive();
    EXPECT_FALSE(hog.isOpen());
    EXPECT_TRUE(captions().empty());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarkun"));
    EXPECT_FALSE(enabled("AddFile1"));
}

} // namespace
} // namespace tarkun::test

namespace tarkun::test {
namespace {

// The Size column shows the largest size an archive holds whole, also where the settings
// keep the narrower width of an earlier version.
TEST_F(MainWindowTest, TheSizeColumnFitsTheLargestSize)
{
    writeIni("ListColumns=150 60\r\n");
    start({QString::fromStdString(archive("s.hog", {{"A.TXT", "a"}}))});
    QTreeView* details = form->mainView()->detailsView();
    EXPECT_GE(details->columnWidth(1), details->fontMetrics().horizontalAdvance(QStringLiteral("2097151KB")));
    EXPECT_EQ(details->columnWidth(0), 150); // the stored width, read
}

} // namespace
} // namespace tarkun::test
