#pragma once
// The undelete dialog: lists the deleted entries and renames one back to life.

#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace tarkun::gui {

class MainServices;

class UndeleteDialog : public QDialog {
    Q_OBJECT
public:
    explicit UndeleteDialog(MainServices& services, QWidget* parent = nullptr);

    // Fills the list and shows the dialog modally through the dialogs seam; with nothing
    // to offer it closes at once without being shown.
    void execute();
    // Refills the list from the directory; closes the dialog when it stays empty.
    void fillList();

    QListWidget* deletedFilesList() const { return list_; }
    QPushButton* undeleteBtn() const { return undelete_; }

    void undeleteSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Opens in the middle of the screen, not over the main window.
    void showEvent(QShowEvent* event) override;

private:
    MainServices& services_;
    QLabel* label_;
    QListWidget* list_;
    QPushButton* undelete_;
    QPushButton* done_;
    bool executing_ = false;
};

} // namespace tarkun::gui
