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

class TEntryPreview;
class TMainServices;

class TPropf : public QDialog {
    Q_OBJECT
public:
    TPropf(TMainServices& services, QWidget* parent = nullptr);
    // Shows the properties of the entry whose row caption is given; nothing for an unknown one.
    void ShowProperties(const std::string& caption);

    QTabWidget* PageControl1 = nullptr;
    QLabel* FileIcon = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* FileNameLabel = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* FileTypeLabel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* FileSizeLabel = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* FilePositionLabel = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* MainMemo = nullptr;
    QPushButton* Button1 = nullptr;
    TEntryPreview* Preview = nullptr; // the "Preview" page, shown for entries that have one

    static constexpr int HelpContext = 3000;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TMainServices& services_;
};

} // namespace tarkun::gui
