#pragma once
// The dialog that adds one background (descriptor, optional preview, low- and
// high-resolution picture) to the open gallery file.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace tarkun::gui {

class MainServices;

class AddBackgroundDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddBackgroundDialog(MainServices& services, QWidget* parent = nullptr);

    // The "Add a background to gallery file..." command: empties the boxes and shows the
    // dialog modally through the dialogs seam.
    void runAddBackground();

    void prepareToShow();
    void updateOkButton();
    void browsePreview();
    void browseLowResPicture();
    void browseHighResPicture();
    void acceptBackground();
    void cancelAdding();

    QLineEdit* authorBox() const { return author_; }
    QLineEdit* backName() const { return backName_; }
    QLineEdit* shortBox() const { return short_; }
    QLineEdit* preViewBox() const { return preview_; }
    QLineEdit* lowResBox() const { return lowRes_; }
    QLineEdit* highResBox() const { return highRes_; }
    QPushButton* okBtn() const { return ok_; }

    // The open dialog's caption and filters, as Qt filter texts.
    static const QString OpenBoxCaption;
    static QStringList openBoxFilters(int shownFilter);

private:
    // Lets the user pick a file; the box takes its full path when its extension is ext.
    void browse(int filter, const QString& ext, QLineEdit* box);

    MainServices& services_;
    QLineEdit* author_;
    QLineEdit* backName_;
    QLineEdit* short_;
    QLineEdit* preview_;
    QLineEdit* lowRes_;
    QLineEdit* highRes_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    QString lastFolder_;
};

} // namespace tarkun::gui
