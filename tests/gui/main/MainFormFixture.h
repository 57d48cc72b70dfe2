/*
 * Gives every test its own main window together with the archive object, scripted dialogs and
 * settings file it works on. SetUp makes the one application object and the settings folder. A
 * test then writes its archives and settings, and calls Start before any helper that uses the
 * window, since form is empty until then. Commands that show a dialog take their answers from
 * queues, so Open queues the path first and triggers the command after. Captions, Enabled, Status
 * and IniHas read the outcome back from the window and from disk.
 */
#pragma once
// The real main window, headless, on archives in a temporary folder, with its settings
// file there too and every dialog scripted.

#include "gui/main/TFileListModel.h"
#include "gui/main/TMainForm.h"
#include "gui/main/TMainView.h"
#include "support/FakeMainServices.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tarkun::test {

inline QApplication& GuiApp()
{
    // QApplication keeps references to argc and argv, so both have to live as long as the
    // application does.
    static int argc = 1;
    static char name[] = "test_gui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        QStandardPaths::setTestModeEnabled(true);
        return new QApplication(argc, argv);
    }();
    return *app;
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiApp();
        // A global, so a value left by one test would carry over into the next.
        GalleryOpen = false;
        std::filesystem::create_directories(dir.Path() / "cfg");
    }
    void TearDown() override { form.reset(); }

    std::string IniPath() const { return dir.File("cfg/TARKUN.INI"); }
    void WriteIni(const std::string& body) { WriteFile(IniPath(), "[General]\r\n" + body); }
    // Whether the settings file holds the line key=value (with either line ending).
    bool IniHas(const std::string& key, const std::string& value) const
    {
        // The added line break lets the first line match like the others, and a key matches only
        // at the start of a line.
        const std::string text = "\n" + Ini();
        const std::string line = "\n" + key + "=" + value;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
            size_t end = at + line.size();
            // The value must end here: looking for "a.hog" does not accept a line that goes on as
            // "a.hog2".
            if (end == text.size() || text[end] == '\r' || text[end] == '\n')
                return true;
        }
        return false;
    }
    std::string Ini() const { return std::filesystem::exists(IniPath()) ? ReadFile(IniPath()) : std::string(); }

    // Makes the window as the program does, shows it and lets its first show run.
    void Start(const QStringList& args = {})
    {
        form = std::make_unique<gui::TMainForm>(hog, dialogs, IniPath(), args);
        form->CreateForms();
        form->show();
        QApplication::processEvents();
    }

    // Makes the main window the active one again (the splash takes it when it shows).
    bool Activate()
    {
        QTest::qWait(30);
        QApplication::setActiveWindow(form.get());
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    std::string Archive(const std::string& name, const std::vector<TEntrySpec>& entries)
    {
        std::string path = dir.File(name);
        WriteFile(path, HogBytes(entries));
        return path;
    }
    // Entries A.TXT .. with one-letter data, count of them.
    std::string Numbered(const std::string& name, int count)
    {
        std::vector<TEntrySpec> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({"FILE" + std::to_string(i) + ".TXT", std::string(1, static_cast<char>('a' + i))});
        return Archive(name, entries);
    }

    void Open(const std::string& path)
    {
        dialogs.OpenAnswers.push_back(QString::fromStdString(path));
        form->Open1Click();
    }

    void Select(const std::vector<int>& rows)
    {
        auto* sel = form->MainView()->Selection();
        sel->clear();
        for (int r : rows)
            sel->select(form->ListModel()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection just made.
        if (!rows.empty())
            sel->setCurrentIndex(form->ListModel()->index(rows.front(), 0), QItemSelectionModel::NoUpdate);
    }

    std::vector<std::string> Captions() const
    {
        std::vector<std::string> out;
        for (const TDirectoryRow& r : form->ListModel()->Rows())
            out.push_back(r.Caption);
        return out;
    }

    bool Enabled(const char* action) const { return form->Action(action)->isEnabled(); }
    bool ButtonEnabled(const char* button) const { return form->Button(button)->isEnabled(); }
    QString Status() const { return form->InfoBar()->text(); }

    TTempDir dir;
    TSilentFeedback silent;
    THogFile hog{silent};
    TScriptedDialogs dialogs;
    // Declared last, so it is destroyed before the archive and dialogs it was built on.
    std::unique_ptr<gui::TMainForm> form;
};

} // namespace tarkun::test
