#pragma once
// Every picker, message box, input box and modal dialog of the program is reached through
// this seam, so a test can drive a command end to end with scripted answers.

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QWidget;

namespace tarkun::gui {

// A message's text as the boxes show it: "\r" or "\n" break lines; a break inside a sentence
// becomes a blank, for the box to wrap between words.
QString boxText(const QString& text);

struct SaveChoice {
    QString path;
    int filterIndex = 0; // 0-based index of the chosen filter
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // filters: "HOG files (*.hog *.HOG)" style entries; list both letter cases, as some
    // desktops (GTK) match patterns with case.
    virtual std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& folder,
                                            const QStringList& filters) = 0;
    // The same with a proposed file name in the name box ("*.bmp" proposes a pattern).
    virtual std::optional<QString> openFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QStringList& filters, const QString& proposedName)
    {
        (void)proposedName;
        return openFile(parent, caption, folder, filters);
    }
    // Several existing files at once; the default asks for one.
    virtual std::optional<QStringList> openFiles(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QStringList& filters)
    {
        std::optional<QString> one = openFile(parent, caption, folder, filters);
        if (!one)
            return std::nullopt;
        return QStringList{*one};
    }
    virtual std::optional<SaveChoice> saveFile(QWidget* parent, const QString& caption, const QString& folder,
                                                const QString& proposedName, const QStringList& filters) = 0;
    virtual std::optional<QString> pickFolder(QWidget* parent, const QString& caption, const QString& folder) = 0;
    // Information, with the information icon and an OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A failure and a caution, with the error and the warning icon; an OK button.
    virtual void error(QWidget* parent, const QString& text) { message(parent, text); }
    virtual void warning(QWidget* parent, const QString& text) { message(parent, text); }
    // Warnings with Yes and No / OK and Cancel; true for Yes / OK.
    virtual bool yesNo(QWidget* parent, const QString& text) = 0;
    virtual bool okCancel(QWidget* parent, const QString& text) = 0;
    // A question about unsaved work: Save, Discard or Cancel (Cancel when closed otherwise).
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer saveDiscardCancel(QWidget* parent, const QString& text)
    {
        (void)parent;
        (void)text;
        return SaveAnswer::Cancel;
    }
    // A question with buttons of our own (captions with access keys); the index of the one
    // pressed, or -1 when the box was closed otherwise. The last button is the escape button.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons)
    {
        (void)parent;
        (void)text;
        (void)buttons;
        return -1;
    }
    // Cancelling returns the proposal.
    virtual QString input(QWidget* parent, const QString& caption, const QString& prompt,
                          const QString& proposal) = 0;
    // Shows one of our own modal dialogs; returns its QDialog result.
    virtual int exec(QDialog& dialog) = 0;
};

// The real thing: Qt's standard dialogs.
class QtDialogs : public Dialogs {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& folder,
                                    const QStringList& filters) override;
    std::optional<QString> openFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                         const QStringList& filters, const QString& proposedName) override;
    std::optional<QStringList> openFiles(QWidget* parent, const QString& caption, const QString& folder,
                                         const QStringList& filters) override;
    std::optional<SaveChoice> saveFile(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& proposedName, const QStringList& filters) override;
    std::optional<QString> pickFolder(QWidget* parent, const QString& caption, const QString& folder) override;
    void message(QWidget* parent, const QString& text) override;
    void error(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    bool yesNo(QWidget* parent, const QString& text) override;
    SaveAnswer saveDiscardCancel(QWidget* parent, const QString& text) override;
    bool okCancel(QWidget* parent, const QString& text) override;
    int choose(QWidget* parent, const QString& text, const QStringList& buttons) override;
    QString input(QWidget* parent, const QString& caption, const QString& prompt,
                  const QString& proposal) override;
    int exec(QDialog& dialog) override;
};

} // namespace tarkun::gui
