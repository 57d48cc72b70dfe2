// The main window under the offscreen platform: opening a 500-entry archive until its rows
// are in the list, and start-up until the main window is shown.

#include "gui/common/TDialogs.h"
#include "gui/hog/TSortPic.h"
#include "gui/main/TFileListModel.h"
#include "gui/main/TMainForm.h"
#include "hog/THogFile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace tarkun;

// Answers every open dialog with one path and everything else with "cancel".
class TBenchDialogs : public gui::TDialogs {
public:
    QString Path;
    std::optional<QString> OpenFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return Path;
    }
    std::optional<gui::TSaveChoice> SaveFile(QWidget*, const QString&, const QString&, const QString&,
                                             const QStringList&) override
    {
        return std::nullopt;
    }
    std::optional<QString> PickFolder(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    void Message(QWidget*, const QString&) override {}
    bool YesNo(QWidget*, const QString&) override { return false; }
    bool OkCancel(QWidget*, const QString&) override { return true; }
    QString Input(QWidget*, const QString&, const QString&, const QString& proposal) override { return proposal; }
    // The sort dialog, when SortHow is set: that choice with "Ascending", then OK.
    int SortHow = -1;
    int Exec(QDialog& d) override
    {
        auto* sort = qobject_cast<gui::TSortPic*>(&d);
        if (!sort || SortHow < 0)
            return QDialog::Rejected;
        sort->HowBox()->button(SortHow)->click();
        sort->OrderBox()->button(0)->click();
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

std::string Archive500()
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

void BM_Open500(benchmark::State& state)
{
    TSilentFeedback silent;
    THogFile hog(silent);
    TBenchDialogs dialogs;
    dialogs.Path = QString::fromStdString(Archive500());
    gui::TMainForm form(hog, dialogs, SettingsPath(), {});
    form.CreateForms();
    form.show();
    QApplication::processEvents();
    for (auto _ : state) {
        form.Open1Click();
        QApplication::processEvents();
        if (form.ListModel()->rowCount() != 500)
            state.SkipWithError("rows missing");
    }
}
BENCHMARK(BM_Open500)->Unit(benchmark::kMillisecond);

void BM_StartUpToShown(benchmark::State& state)
{
    TSilentFeedback silent;
    TBenchDialogs dialogs;
    for (auto _ : state) {
        THogFile hog(silent);
        auto form = std::make_unique<gui::TMainForm>(hog, dialogs, SettingsPath(), QStringList{});
        form->CreateForms();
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
BENCHMARK(BM_StartUpToShown)->Unit(benchmark::kMillisecond);

} // namespace

// The Re-Write command of a shown main window on ARCHIVE ("I don't" order), timed from the
// command to the list shown again; prints the milliseconds (the peer is tarkun-cli rewrite).
int ReWriteOnce(const std::string& archive)
{
    TSilentFeedback silent;
    THogFile hog(silent);
    TBenchDialogs dialogs;
    dialogs.SortHow = 3;
    gui::TMainForm form(hog, dialogs, SettingsPath(), {QString::fromStdString(archive)});
    form.CreateForms();
    form.show();
    QApplication::processEvents();
    if (hog.Count == 0)
        return 1;
    QElapsedTimer timer;
    timer.start();
    form.ReWriteHog();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("%.3f\n", ms);
    return form.ListModel()->rowCount() > 0 ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::string(argv[1]) == "--rewrite") {
        QApplication app(argc, argv);
        const int code = ReWriteOnce(argv[2]);
        std::filesystem::remove_all(Folder());
        return code;
    }
    // The first start-up, with the application object made from nothing, timed once.
    QElapsedTimer cold;
    cold.start();
    QApplication app(argc, argv);
    {
        TSilentFeedback silent;
        THogFile hog(silent);
        TBenchDialogs dialogs;
        gui::TMainForm form(hog, dialogs, SettingsPath(), {});
        form.CreateForms();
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
