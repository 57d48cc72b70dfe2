#pragma once
// Every picker, message box, input box and modal dialog of the program is reached through
// this seam, so a test can drive a command end to end with scripted answers.

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace tarkun::gui {

struct TSaveChoice {
    QString Path;
    int FilterIndex = 0; // 0-based index of the chosen filter
};

class TDialogs {
public:
    virtual ~TDialogs() = default;
    // filters: "HOG files (*.hog *.HOG)" style entries; list both letter cases, as some
    // desktops (GTK) match patterns with case.
    virtual std::optional<QString> OpenFile(QWidget* parent, const QString& caption, const QString& folder,
                                            const QStringList& filters) = 0;
    // The same with a proposed file name in the name box ("*.bmp" proposes a pattern).
    virtual std::optional<QString> OpenFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QStringList& filters, const QString& proposedName)
    {
        (void)proposedName;
        return OpenFile(parent, caption, folder, filters);
    }
    virtual std::optional<TSaveChoice> SaveFile(QWidget* parent, const QString& caption, const QString& folder,
                                                const QString& proposedName, const QStringList& filters) = 0;
    virtual std::optional<QString> PickFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // Information, with the information icon and an OK button.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // A failure and a caution, with the error and the warning icon; an OK button.
    virtual void Error(QWidget* parent, const QString& text) { Message(parent, text); }
    virtual void Warning(QWidget* parent, const QString& text) { Message(parent, text); }
    // Warnings with Yes and No / OK and Cancel; true for Yes / OK.
    virtual bool YesNo(QWidget* parent, const QString& text) = 0;
    virtual bool OkCancel(QWidget* parent, const QString& text) = 0;
    // A question about unsaved work: Save, Discard or Cancel (Cancel when closed otherwise).
    enum class TSaveAnswer { Save, Discard, Cancel };
    virtual TSaveAnswer SaveDiscardCancel(QWidget* parent, const QString& text)
    {
        (void)parent;
        (void)text;
        return TSaveAnswer::Cancel;
    }
    // Cancelling returns the proposal.
    virtual QString Input(QWidget* parent, const QString& caption, const QString& prompt,
                          const QString& proposal) = 0;
    // Shows one of our own modal dialogs; returns its QDialog result.
    virtual int Exec(QDialog& dialog) = 0;
};

// The real thing: Qt's standard dialogs.
class TQtDialogs : public TDialogs {
public:
    std::optional<QString> OpenFile(QWidget* parent, const QString& caption, const QString& folder,
                                    const QStringList& filters) override;
    std::optional<QString> OpenFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                         const QStringList& filters, const QString& proposedName) override;
    std::optional<TSaveChoice> SaveFile(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& proposedName, const QStringList& filters) override;
    std::optional<QString> PickFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    void Warning(QWidget* parent, const QString& text) override;
    bool YesNo(QWidget* parent, const QString& text) override;
    TSaveAnswer SaveDiscardCancel(QWidget* parent, const QString& text) override;
    bool OkCancel(QWidget* parent, const QString& text) override;
    QString Input(QWidget* parent, const QString& caption, const QString& prompt,
                  const QString& proposal) override;
    int Exec(QDialog& dialog) override;
};

} // namespace tarkun::gui
