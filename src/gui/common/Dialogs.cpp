#include "gui/common/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace tarkun::gui {

QString boxText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A break inside a sentence (after a letter or comma, before a small letter) was made for
    // a box of fixed width: the box wraps the text between words itself.
    for (qsizetype i = 1; i + 1 < t.size(); ++i)
        if (t[i] == QLatin1Char('\n') && (t[i - 1].isLetter() || t[i - 1] == QLatin1Char(',')) && t[i + 1].isLower())
            t[i] = QLatin1Char(' ');
    return t;
}

namespace {

QString dialogTitle()
{
    return QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Tarkun")
                                                            : QApplication::applicationDisplayName();
}


// The window a box is shown over. A window not on the screen yet (a failure met while the
// main window is being made) has no place of its own, and a box centred over it lands in a
// corner of the screen: such a box is centred on the screen instead.
QWidget* ownerFor(QWidget* parent)
{
    return parent && parent->window()->isVisible() ? parent : nullptr;
}

} // namespace

std::optional<QString> QtDialogs::openFile(QWidget* parent, const QString& caption, const QString& folder,
                                            const QStringList& filters)
{
    QString path = QFileDialog::getOpenFileName(parent, caption, folder, filters.join(QStringLiteral(";;")));
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QStringList> QtDialogs::openFiles(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QStringList& filters)
{
    QStringList paths = QFileDialog::getOpenFileNames(parent, caption, folder, filters.join(QStringLiteral(";;")));
    if (paths.isEmpty())
        return std::nullopt;
    return paths;
}

std::optional<QString> QtDialogs::openFileNamed(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QStringList& filters, const QString& proposedName)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::ReadOnly, false);
    // The name box holds the proposal; a pattern typed there lists the files it matches.
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<SaveChoice> QtDialogs::saveFile(QWidget* parent, const QString& caption, const QString& folder,
                                                const QString& proposedName, const QStringList& filters)
{
    QString selected;
    QString start = proposedName.isEmpty() ? folder : folder + QLatin1Char('/') + proposedName;
    QString path = QFileDialog::getSaveFileName(parent, caption, start, filters.join(QStringLiteral(";;")),
                                                &selected, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    SaveChoice choice;
    choice.path = path;
    choice.filterIndex = std::max(0, static_cast<int>(filters.indexOf(selected)));
    return choice;
}

std::optional<QString> QtDialogs::pickFolder(QWidget* parent, const QString& caption, const QString& folder)
{
    QString path = QFileDialog::getExistingDirectory(parent, caption, folder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void QtDialogs::message(QWidget* parent, const QString& text)
{
    QMessageBox::information(ownerFor(parent), dialogTitle(), boxText(text), QMessageBox::Ok);
}

void QtDialogs::error(QWidget* parent, const QString& text)
{
    QMessageBox::critical(ownerFor(parent), dialogTitle(), boxText(text), QMessageBox::Ok);
}

void QtDialogs::warning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(ownerFor(parent), dialogTitle(), boxText(text), QMessageBox::Ok);
}

Dialogs::SaveAnswer QtDialogs::saveDiscardCancel(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Question, dialogTitle(), boxText(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, ownerFor(parent));
    box.setDefaultButton(QMessageBox::Save);
    // Access keys, as Yes and No have them: Alt+S and Alt+D answer from the keyboard.
    box.button(QMessageBox::Save)->setText(QCoreApplication::translate("TDialogs", "&Save"));
    box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("TDialogs", "&Discard"));
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

bool QtDialogs::yesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::warning(ownerFor(parent), dialogTitle(), boxText(text), QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

bool QtDialogs::okCancel(QWidget* parent, const QString& text)
{
    return QMessageBox::warning(ownerFor(parent), dialogTitle(), boxText(text), QMessageBox::Ok | QMessageBox::Cancel,
                                QMessageBox::Cancel) == QMessageBox::Ok;
}

int QtDialogs::choose(QWidget* parent, const QString& text, const QStringList& buttons)
{
    QMessageBox box(QMessageBox::Question, dialogTitle(), boxText(text), QMessageBox::NoButton, ownerFor(parent));
    std::vector<QAbstractButton*> made;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const bool last = i + 1 == buttons.size();
        made.push_back(box.addButton(buttons[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole));
    }
    if (!made.empty()) {
        box.setDefaultButton(static_cast<QPushButton*>(made.front()));
        box.setEscapeButton(made.back());
    }
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return static_cast<int>(i);
    return -1;
}

QString QtDialogs::input(QWidget* parent, const QString& caption, const QString& prompt, const QString& proposal)
{
    bool ok = false;
    QString answer = QInputDialog::getText(ownerFor(parent), caption, prompt, QLineEdit::Normal, proposal, &ok);
    return ok ? answer : proposal;
}

int QtDialogs::exec(QDialog& dialog)
{
    return dialog.exec();
}

} // namespace tarkun::gui
