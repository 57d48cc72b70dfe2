#pragma once
// The undelete dialog: lists the deleted entries and renames one back to life.

#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace tarkun::gui {

class TMainServices;

class TUndelForm : public QDialog {
    Q_OBJECT
public:
    explicit TUndelForm(TMainServices& services, QWidget* parent = nullptr);

    // Fills the list and shows the dialog modally through the dialogs seam; with nothing
    // to offer it closes at once without being shown.
    void Execute();
    // Refills the list from the directory; closes the dialog when it stays empty.
    void FillList();

    QListWidget* DeletedFilesList() const { return list_; }
    QPushButton* UndeleteBtn() const { return undelete_; }
    QPushButton* DoneBtn() const { return done_; }

    void UndeleteBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens in the middle of the screen, not over the main window.
    void showEvent(QShowEvent* event) override;

private:
    TMainServices& services_;
    QLabel* label_;
    QListWidget* list_;
    QPushButton* undelete_;
    QPushButton* done_;
    bool executing_ = false;
};

} // namespace tarkun::gui
