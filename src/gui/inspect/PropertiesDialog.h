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

    QTabWidget* pageControl1 = nullptr;
    QLabel* fileIcon = nullptr;
    QLabel* label1 = nullptr;
    QLabel* fileNameLabel = nullptr;
    QLabel* label3 = nullptr;
    QLabel* fileTypeLabel = nullptr;
    QLabel* label5 = nullptr;
    QLabel* fileSizeLabel = nullptr;
    QLabel* label7 = nullptr;
    QLabel* filePositionLabel = nullptr;
    QLabel* label2 = nullptr;
    QPlainTextEdit* mainMemo = nullptr;
    QPushButton* button1 = nullptr;
    EntryPreview* preview = nullptr; // the "Preview" page, shown for entries that have one

    static constexpr int HelpContext = 3000;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    MainServices& services_;
};

} // namespace tarkun::gui
