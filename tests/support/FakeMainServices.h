#pragma once
// Header-only stand-in for the main window in GUI tests of single windows: a real archive
// object, recorded feedback, scripted dialogs.

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>

namespace tarkun::test {

// Scripted dialogs: each call takes the next answer of its kind; Exec runs a handler by
// the dialog's objectName (default: reject).
class ScriptedDialogs : public gui::Dialogs {
public:
    // A queued nullopt and an empty queue mean the same: the user cancelled.
    std::deque<std::optional<QString>> openAnswers, folderAnswers;
    std::deque<std::optional<gui::SaveChoice>> saveAnswers;
    // Shared by yesNo and okCancel, so answers go in the order of the questions, whichever kind
    // they are. Once they run out, defaultAnswer applies.
    std::deque<bool> answers;
    bool defaultAnswer = false;
    std::deque<QString> inputs; // empty -> proposal
    QStringList messages, questions, inputPrompts, saveFilters;
    std::map<QString, std::function<int(QDialog&)>> execHandlers;
    QStringList execLog;

    std::optional<QString> openFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return Take(openAnswers);
    }
    QStringList proposedNames; // of openFileNamed
    std::optional<QString> openFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                         const QStringList& filters, const QString& proposedName) override
    {
        proposedNames << proposedName;
        return openFile(parent, caption, folder, filters);
    }
    std::optional<gui::SaveChoice> saveFile(QWidget*, const QString&, const QString&, const QString&,
                                             const QStringList& filters) override
    {
        saveFilters = filters;
        return Take(saveAnswers);
    }
    std::optional<QString> pickFolder(QWidget*, const QString&, const QString&) override
    {
        return Take(folderAnswers);
    }
    // Kinds, one per message and question in order: "information", "warning", "error",
    // "yes/no", "ok/cancel", "save/discard/cancel".
    QStringList kinds;
    std::deque<SaveAnswer> saveAnswers3; // empty -> Cancel
    void message(QWidget*, const QString& text) override { record(text, QStringLiteral("information")); }
    void error(QWidget*, const QString& text) override { record(text, QStringLiteral("error")); }
    void warning(QWidget*, const QString& text) override { record(text, QStringLiteral("warning")); }
    bool yesNo(QWidget*, const QString& text) override
    {
        kinds << QStringLiteral("yes/no");
        return answer(text);
    }
    bool okCancel(QWidget*, const QString& text) override
    {
        kinds << QStringLiteral("ok/cancel");
        return answer(text);
    }
    SaveAnswer saveDiscardCancel(QWidget*, const QString& text) override
    {
        kinds << QStringLiteral("save/discard/cancel");
        questions << text;
        if (saveAnswers3.empty())
            return SaveAnswer::Cancel;
        SaveAnswer a = saveAnswers3.front();
        saveAnswers3.pop_front();
        return a;
    }
    // The kind of the message with that text ("" when none was shown).
    QString kindOf(const QString& text) const
    {
        const qsizetype i = messages.indexOf(text);
        return i < 0 ? QString() : messageKinds.value(i);
    }
    QStringList messageKinds; // parallel to Messages
    QString input(QWidget*, const QString& caption, const QString& prompt, const QString& proposal) override
    {
        inputPrompts << caption + QStringLiteral("|") + prompt;
        if (inputs.empty())
            return proposal;
        QString a = inputs.front();
        inputs.pop_front();
        return a;
    }
    // Answers to choose(): the index of the button pressed; empty -> -1 (closed).
    std::deque<int> choices;
    QStringList choiceButtons; // the buttons of the last choose()
    int choose(QWidget*, const QString& text, const QStringList& buttons) override
    {
        kinds << QStringLiteral("choice");
        questions << text;
        choiceButtons = buttons;
        if (choices.empty())
            return -1;
        int a = choices.front();
        choices.pop_front();
        return a;
    }
    int exec(QDialog& dialog) override
    {
        execLog << dialog.objectName();
        auto it = execHandlers.find(dialog.objectName());
        if (it == execHandlers.end())
            return QDialog::Rejected;
        return it->second(dialog);
    }

private:
    // The one place that adds to messages and messageKinds, which keeps their positions matched
    // for kindOf.
    void record(const QString& text, const QString& kind)
    {
        messages << text;
        messageKinds << kind;
        kinds << kind;
    }
    // An empty queue gives a default value, which for the optional types used here is nullopt.
    template <class T>
    static T Take(std::deque<T>& q)
    {
        if (q.empty())
            return T{};
        T v = q.front();
        q.pop_front();
        return v;
    }
    bool answer(const QString& text)
    {
        questions << text;
        if (answers.empty())
            return defaultAnswer;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

class FakeMainServices : public gui::MainServices {
public:
    RecordingFeedback recorder;
    HogArchive archive{recorder};
    ScriptedDialogs scripted;
    QWidget parent;
    // The list a window would show: refilled (typed afresh) whenever the archive says it changed.
    int directoryRefreshes = 0, menuUpdates = 0, reWrites = 0, briefingHandOffs = 0;
    class ListWatch : public HogArchive::Observer {
    public:
        explicit ListWatch(FakeMainServices& services) : services_(services) {}
        void entriesChanged(HogArchive& hog) override
        {
            ++services_.directoryRefreshes;
            hog.refreshTypes();
        }

    private:
        FakeMainServices& services_;
    };
    ListWatch listWatch{*this};
    FakeMainServices() { archive.addObserver(listWatch); }
    ~FakeMainServices() override { archive.removeObserver(listWatch); }
    FakeMainServices(const FakeMainServices&) = delete;
    FakeMainServices& operator=(const FakeMainServices&) = delete;
    std::vector<int> helpTopics;
    std::string today = "12/21/26";
    MissionSession session;

    HogArchive& hog() override { return archive; }
    Feedback& feedback() override { return recorder; }
    gui::Dialogs& dialogs() override { return scripted; }
    MissionSession& missionSession() override { return session; }
    QWidget* dialogParent() override { return &parent; }
    void updateMenuStates() override { ++menuUpdates; }
    QIcon largeIcon(int) override { return {}; }
    QIcon smallIcon(int) override { return {}; }
    void showHelpTopic(int topic) override { helpTopics.push_back(topic); }
    void reWriteHog() override { ++reWrites; }
    void runBriefingWizard() override { ++briefingHandOffs; }
    std::string todayText() override { return today; }
    void setArchiveCommands(bool) override {}
    bool busyNow = false;
    bool busy() override { return busyNow; }
    std::vector<std::pair<std::string, int>> briefingEdits;
    void editBriefingAt(const std::string& name, int line) override { briefingEdits.emplace_back(name, line); }
    std::vector<std::string> openedPaths;
    bool openArchivePath(const std::string& path) override
    {
        openedPaths.push_back(path);
        return archive.openHog(path);
    }
};

} // namespace tarkun::test
