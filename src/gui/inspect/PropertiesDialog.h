#pragma once
// File properties dialog: the entry's name, type, size, place and icon on the "File" page,
// the comments text on the "Properties" page.

#include <QDialog>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tarkun::gui {

class EntryPreview;
class MainServices;

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(MainServices& services, QWidget* parent = nullptr);
    // Shows the properties of the entry whose row caption is given; nothing for an unknown one.
    void showProperties(const std::string& caption);

    QTabWidget* pages_ = nullptr;
    QLabel* fileIcon_ = nullptr;
    QLabel* fileNameCaption_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QLabel* fileTypeCaption_ = nullptr;
    QLabel* fileTypeLabel_ = nullptr;
    QLabel* fileSizeCaption_ = nullptr;
    QLabel* fileSizeLabel_ = nullptr;
    QLabel* filePositionCaption_ = nullptr;
    QLabel* filePositionLabel_ = nullptr;
    QLabel* commentsCaption_ = nullptr;
    QPlainTextEdit* commentsText_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    EntryPreview* preview_ = nullptr; // the "Preview" page, shown for entries that have one

    static constexpr int HelpContext = 3000;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    MainServices& services_;
};

} // namespace tarkun::gui
