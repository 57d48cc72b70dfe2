#pragma once
// The real main window, headless, on archives in a temporary folder, with its settings
// file there too and every dialog scripted.

#include "gui/main/FileListModel.h"
#include "gui/main/MainWindow.h"
#include "gui/main/FileListView.h"
#include "gui/GuiTestApp.h"
#include "support/FakeMainServices.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tarkun::test {

// A window's action or tool-bar button by its object name, for the tables of the command
// tests (the program itself reaches them through MainActions).
inline QAction* actionNamed(const gui::MainWindow& form, const char* name)
{
    return form.findChild<QAction*>(QString::fromLatin1(name));
}

inline QToolButton* buttonNamed(const gui::MainWindow& form, const char* name)
{
    return form.toolBar()->findChild<QToolButton*>(QString::fromLatin1(name));
}

inline QApplication& guiApp()
{
    return testModeApp("test_gui");
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guiApp();
        std::filesystem::create_directories(dir.path() / "cfg");
    }
    void TearDown() override { form.reset(); }

    std::string iniPath() const { return dir.file("cfg/TARKUN.INI"); }
    void writeIni(const std::string& body) { writeFile(iniPath(), "[General]\r\n" + body); }
    // Whether the settings file holds the line key=value (with either line ending).
    bool iniHas(const std::string& key, const std::string& value) const
    {
        const std::string text = "\n" + ini();
        const std::string line = "\n" + key + "=" + value;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            size_t end = at + line.size();
            if (end == text.size() || text[end] == '\r' || text[end] == '\n')
                return true;
        }
        return false;
    }
    std::string ini() const { return std::filesystem::exists(iniPath()) ? readFile(iniPath()) : std::string(); }

    // Makes the window as the program does, shows it and lets its first show run.
    void start(const QStringList& args = {})
    {
        form = std::make_unique<gui::MainWindow>(hog, dialogs, iniPath(), args);
        form->createWindows();
        form->show();
        QApplication::processEvents();
        // The settings save of an archive opened here waits for the first paint.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !form->startUpWorkPending(); }, 2000));
    }

    // Makes the main window the active one again (the splash takes it when it shows).
    bool activate()
    {
        QTest::qWait(30);
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    std::string archive(const std::string& name, const std::vector<EntrySpec>& entries)
    {
        std::string path = dir.file(name);
        writeFile(path, hogBytes(entries));
        return path;
    }
    // Entries A.TXT .. with one-letter data, count of them.
    std::string numbered(const std::string& name, int count)
    {
        std::vector<EntrySpec> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({"FILE" + std::to_string(i) + ".TXT", std::string(1, static_cast<char>('a' + i))});
        return archive(name, entries);
    }

    void open(const std::string& path)
    {
        dialogs.openAnswers.push_back(QString::fromStdString(path));
        form->commands().openArchive();
    }

    void select(const std::vector<int>& rows)
    {
        auto* sel = form->mainView()->selection();
        sel->clear();
        for (int r : rows)
            sel->select(form->listModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.empty())
            sel->setCurrentIndex(form->listModel()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    }

    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const gui::DirectoryRow& r : form->listModel()->rows())
            out.push_back(r.caption);
        return out;
    }

    bool enabled(const char* action) const { return actionNamed(*form, action)->isEnabled(); }
    bool buttonEnabled(const char* button) const { return buttonNamed(*form, button)->isEnabled(); }
    QString status() const { return form->infoBar()->text(); }

    TempDir dir;
    SilentFeedback silent;
    HogArchive hog{silent};
    ScriptedDialogs dialogs;
    std::unique_ptr<gui::MainWindow> form;
};

} // namespace tarkun::test
