// The main window under the offscreen platform: opening a 500-entry archive until its rows
// are in the list, and start-up until the main window is shown; with --rewrite or --extract,
// one of those commands timed in a shown window (floor_bench.sh sets them against the CLI);
// with --startup ARCHIVE SETTINGS, the program's start until the rows of ARCHIVE are first
// painted (its peer is tree_peer, a bare QTreeWidget).

#include "gui/common/Dialogs.h"
#include "gui/hog/SortDialog.h"
#include "gui/main/FileListModel.h"
#include "gui/main/FileListView.h"
#include "gui/main/MainWindow.h"
#include "gui/shell/Translations.h"
#include "hog/HogArchive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>
#include <QListView>
#include <QTreeView>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using namespace tarkun;

// Answers every open dialog with one path and everything else with "cancel".
class BenchDialogs : public gui::Dialogs {
public:
    QString path;
    std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return path;
    }
    std::optional<gui::SaveChoice> saveFile(QWidget*, const QString&, const QString&, const QString&,
                                             const QStringList&) override
    {
        return std::nullopt;
    }
    std::optional<QString> folder; // the answer to a folder choice
    std::optional<QString> pickFolder(QWidget*, const QString&, const QString&) override { return folder; }
    void message(QWidget*, const QString&) override {}
    bool yesNo(QWidget*, const QString&) override { return false; }
    bool okCancel(QWidget*, const QString&) override { return true; }
    QString input(QWidget*, const QString&, const QString&, const QString& proposal) override { return proposal; }
    // The sort dialog, when sortHow is set: that choice with "Ascending", then OK.
    int sortHow = -1;
    int exec(QDialog& d) override
    {
        auto* sort = qobject_cast<gui::SortDialog*>(&d);
        if (!sort || sortHow < 0)
            return QDialog::Rejected;
        sort->howBox()->button(sortHow)->click();
        sort->orderBox()->button(0)->click();
        return QDialog::Accepted;
    }
};

std::filesystem::path Folder()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("tarkun-gui-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

std::string archive500()
{
    const std::string path = (Folder() / "five.hog").string();
    std::ofstream out(path, std::ios::binary);
    out << "DHF";
    for (int i = 0; i < 500; ++i) {
        char name[13] = {};
        std::snprintf(name, sizeof name, "LEVEL%03d.RDL", i);
        std::string data(1000 + i, 'x');
        const int32_t size = static_cast<int32_t>(data.size());
        out.write(name, 13);
        out.write(reinterpret_cast<const char*>(&size), 4);
        out << data;
    }
    return path;
}

std::string SettingsPath()
{
    return (Folder() / "TARKUN.INI").string();
}

void bm_Open500(benchmark::State& state)
{
    SilentFeedback silent;
    HogArchive hog(silent);
    BenchDialogs dialogs;
    dialogs.path = QString::fromStdString(archive500());
    gui::MainWindow form(hog, dialogs, SettingsPath(), {});
    form.createWindows();
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.commands().openArchive();
        QApplication::processEvents();
        if (form.listModel()->rowCount() != 500)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(bm_Open500)->Unit(benchmark::kMillisecond);

void bm_StartUpToShown(benchmark::State& state)
{
    SilentFeedback silent;
    BenchDialogs dialogs;
    for (auto _ : state) {
        HogArchive hog(silent);
        auto form = std::make_unique<gui::MainWindow>(hog, dialogs, SettingsPath(), QStringList{});
        form->createWindows();
        form->show();
        QApplication::processEvents();
        if (!form->isVisible())
            state.SkipWithError("not shown");
        state.PauseTiming();
        form.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(bm_StartUpToShown)->Unit(benchmark::kMillisecond);

} // namespace

// Waits until the shown window is mapped and painted and its events have settled.
void settle(gui::MainWindow& form)
{
    // On a real display the window is mapped and painted when the window manager and the
    // server get to it: wait for that, so that its first paint is not timed as the command's.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 2000 && !(form.windowHandle() && form.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Extract with every row selected, into FOLDER, in a shown main window on ARCHIVE; prints
// the milliseconds from the command until it is done (the peer is tarkun-cli extract).
int extractOnce(const std::string& archive, const std::string& folder)
{
    SilentFeedback silent;
    HogArchive hog(silent);
    BenchDialogs dialogs;
    dialogs.folder = QString::fromStdString(folder);
    gui::MainWindow form(hog, dialogs, SettingsPath(), {QString::fromStdString(archive)});
    form.createWindows();
    form.show();
    settle(form);
    if (hog.entryCount() == 0)
        return 1;
    form.mainView()->currentView()->selectAll();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    form.commands().extractSelected();
    QApplication::processEvents();
    std::printf("%.3f\n", timer.nsecsElapsed() / 1e6);
    return 0;
}

// The Re-Write command of a shown main window on ARCHIVE ("I don't" order), timed from the
// command to the list shown again; prints the milliseconds (the peer is tarkun-cli rewrite).
int reWriteOnce(const std::string& archive)
{
    SilentFeedback silent;
    HogArchive hog(silent);
    BenchDialogs dialogs;
    dialogs.sortHow = 3;
    gui::MainWindow form(hog, dialogs, SettingsPath(), {QString::fromStdString(archive)});
    form.createWindows();
    form.show();
    settle(form);
    if (hog.entryCount() == 0)
        return 1;
    QElapsedTimer timer;
    timer.start();
    form.reWriteHog();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f\n", ms);
    return form.listModel()->rowCount() > 0 ? 0 : 1;
}

// Ends the process at the first paint of the list with its rows in it; nothing is torn down.
class FirstRowsPainted : public QObject {
public:
    explicit FirstRowsPainted(const QAbstractItemModel& model) : model_(model) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || model_.rowCount() == 0)
            return false;
        const bool handled = watched->event(e);
        ::_exit(0);
        return handled;
    }

private:
    const QAbstractItemModel& model_;
};

// The desktop program's start-up steps on ARCHIVE, as its main() takes them, until the
// list is first painted with the archive's rows (the process is timed from outside).
int startUpOnce(int argc, char** argv, const std::string& archive, const std::string& settings)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(gui::MainWindow::AppTitle));
    QApplication::setQuitOnLastWindowClosed(false);
    gui::installTranslations(app);
    SilentFeedback silent;
    HogArchive hog(silent);
    BenchDialogs dialogs;
    gui::MainWindow form(hog, dialogs, settings, {QString::fromStdString(archive)});
    FirstRowsPainted painted(*form.listModel());
    form.mainView()->iconView()->viewport()->installEventFilter(&painted);
    form.mainView()->detailsView()->viewport()->installEventFilter(&painted);
    form.createWindowsAfterFirstPaint();
    form.show();
    return QApplication::exec();
}

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "--startup")
        return startUpOnce(argc, argv, argv[2], argv[3]); // on the platform QT_QPA_PLATFORM names

    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 4 && std::string(argv[1]) == "--extract") {
        QApplication app(argc, argv);
        const int code = extractOnce(argv[2], argv[3]);
        std::filesystem::remove_all(Folder());
        return code;
    }
    if (argc == 3 && std::string(argv[1]) == "--rewrite") {
        QApplication app(argc, argv);
        const int code = reWriteOnce(argv[2]);
        std::filesystem::remove_all(Folder());
        return code;
    }
    // The first start-up, with the application object made from nothing, timed once.
    QElapsedTimer cold;
    cold.start();
    QApplication app(argc, argv);
    {
        SilentFeedback silent;
        HogArchive hog(silent);
        BenchDialogs dialogs;
        gui::MainWindow form(hog, dialogs, SettingsPath(), {});
        form.createWindows();
        form.show();
        QApplication::processEvents();
        std::printf("first start-up (application object, main window shown): %.1f ms\n", cold.nsecsElapsed() / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(Folder());
    return 0;
}
