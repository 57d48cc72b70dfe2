#pragma once
// The dialog that adds one background (descriptor, optional preview, low- and
// high-resolution picture) to the open gallery file.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace tarkun::gui {

class TMainServices;

class TGalleryAdd : public QDialog {
    Q_OBJECT
public:
    explicit TGalleryAdd(TMainServices& services, QWidget* parent = nullptr);

    // The "Add a background to gallery file..." command: empties the boxes and shows the
    // dialog modally through the dialogs seam.
    void RunAddBackground();

    void FormShow();
    void ShortBoxChange();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void OKBtnClick();
    void Button5Click();

    QLineEdit* AuthorBox() const { return author_; }
    QLineEdit* BackName() const { return backName_; }
    QLineEdit* ShortBox() const { return short_; }
    QLineEdit* PreViewBox() const { return preview_; }
    QLineEdit* LowResBox() const { return lowRes_; }
    QLineEdit* HighResBox() const { return highRes_; }
    QPushButton* OKBtn() const { return ok_; }

    // The open dialog's caption and filters, as Qt filter texts.
    static const QString OpenBoxCaption;
    static QStringList OpenBoxFilters(int shownFilter);

private:
    // Lets the user pick a file; the box takes its full path when its extension is ext.
    void Browse(int filter, const QString& ext, QLineEdit* box);

    TMainServices& services_;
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
