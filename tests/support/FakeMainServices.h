#pragma once
// Header-only stand-in for the main window in GUI tests of single windows: a real archive
// object, recorded feedback, scripted dialogs.

#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QWidget>
#include <deque>
#include <functional>
#include <map>

namespace tarkun::test {

// Scripted dialogs: each call takes the next answer of its kind; Exec runs a handler by
// the dialog's objectName (default: reject).
class TScriptedDialogs : public gui::TDialogs {
public:
    std::deque<std::optional<QString>> OpenAnswers, FolderAnswers;
    std::deque<std::optional<gui::TSaveChoice>> SaveAnswers;
    std::deque<bool> Answers;
    bool DefaultAnswer = false;
    std::deque<QString> Inputs; // empty -> proposal
    QStringList Messages, Questions, InputPrompts, SaveFilters;
    std::map<QString, std::function<int(QDialog&)>> ExecHandlers;
    QStringList ExecLog;

    std::optional<QString> OpenFile(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        return Take(OpenAnswers);
    }
    QStringList ProposedNames; // of OpenFileNamed
    std::optional<QString> OpenFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                         const QStringList& filters, const QString& proposedName) override
    {
        ProposedNames << proposedName;
        return OpenFile(parent, caption, folder, filters);
    }
    std::optional<gui::TSaveChoice> SaveFile(QWidget*, const QString&, const QString&, const QString&,
                                             const QStringList& filters) override
    {
        SaveFilters = filters;
        return Take(SaveAnswers);
    }
    std::optional<QString> PickFolder(QWidget*, const QString&, const QString&) override
    {
        return Take(FolderAnswers);
    }
    // Kinds, one per message and question in order: "information", "warning", "error",
    // "yes/no", "ok/cancel", "save/discard/cancel".
    QStringList Kinds;
    std::deque<TSaveAnswer> SaveAnswers3; // empty -> Cancel
    void Message(QWidget*, const QString& text) override { Record(text, QStringLiteral("information")); }
    void Error(QWidget*, const QString& text) override { Record(text, QStringLiteral("error")); }
    void Warning(QWidget*, const QString& text) override { Record(text, QStringLiteral("warning")); }
    bool YesNo(QWidget*, const QString& text) override
    {
        Kinds << QStringLiteral("yes/no");
        return Answer(text);
    }
    bool OkCancel(QWidget*, const QString& text) override
    {
        Kinds << QStringLiteral("ok/cancel");
        return Answer(text);
    }
    TSaveAnswer SaveDiscardCancel(QWidget*, const QString& text) override
    {
        Kinds << QStringLiteral("save/discard/cancel");
        Questions << text;
        if (SaveAnswers3.empty())
            return TSaveAnswer::Cancel;
        TSaveAnswer a = SaveAnswers3.front();
        SaveAnswers3.pop_front();
        return a;
    }
    // The kind of the message with that text ("" when none was shown).
    QString KindOf(const QString& text) const
    {
        const qsizetype i = Messages.indexOf(text);
        return i < 0 ? QString() : MessageKinds.value(i);
    }
    QStringList MessageKinds; // parallel to Messages
    QString Input(QWidget*, const QString& caption, const QString& prompt, const QString& proposal) override
    {
        InputPrompts << caption + QStringLiteral("|") + prompt;
        if (Inputs.empty())
            return proposal;
        QString a = Inputs.front();
        Inputs.pop_front();
        return a;
    }
    int Exec(QDialog& dialog) override
    {
        ExecLog << dialog.objectName();
        auto it = ExecHandlers.find(dialog.objectName());
        if (it == ExecHandlers.end())
            return QDialog::Rejected;
        return it->second(dialog);
    }

private:
    void Record(const QString& text, const QString& kind)
    {
        Messages << text;
        MessageKinds << kind;
        Kinds << kind;
    }
    template <class T>
    static T Take(std::deque<T>& q)
    {
        if (q.empty())
            return T{};
        T v = q.front();
        q.pop_front();
        return v;
    }
    bool Answer(const QString& text)
    {
        Questions << text;
        if (Answers.empty())
            return DefaultAnswer;
        bool a = Answers.front();
        Answers.pop_front();
        return a;
    }
};

class TFakeMainServices : public gui::TMainServices {
public:
    TRecordingFeedback Recorder;
    THogFile Archive{Recorder};
    TScriptedDialogs Scripted;
    QWidget Parent;
    int DirectoryRefreshes = 0, MenuUpdates = 0, ReWrites = 0, BriefingHandOffs = 0;
    std::vector<int> HelpTopics;
    std::string Today = "12/21/26";

    THogFile& Hog() override { return Archive; }
    TFeedback& Feedback() override { return Recorder; }
    gui::TDialogs& Dialogs() override { return Scripted; }
    QWidget* Window() override { return &Parent; }
    void ShowDirectory() override { ++DirectoryRefreshes; Archive.ShowDirectory(); }
    void UpdateMenuStates() override { ++MenuUpdates; }
    QIcon LargeIcon(int) override { return {}; }
    QIcon SmallIcon(int) override { return {}; }
    void ShowHelpTopic(int topic) override { HelpTopics.push_back(topic); }
    void ReWriteHog() override { ++ReWrites; }
    void RunBriefingWizard() override { ++BriefingHandOffs; }
    std::string TodayText() override { return Today; }
    void SetArchiveCommands(bool) override {}
    bool BusyNow = false;
    bool Busy() override { return BusyNow; }
};

} // namespace tarkun::test
