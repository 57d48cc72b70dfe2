#pragma once
// The About box: the program's name and version and an OK button; shown modeless. Below
// them a small game: spare OK buttons to be dragged onto a recycling bin.

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPushButton;

namespace tarkun::gui {

class RecycleBin;

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int SpareCount = 4;
    // The drag format of a spare button: its object name.
    static constexpr const char* SpareMime = "application/x-tarkun-spare-ok";

    // version empty: QCoreApplication::applicationVersion().
    explicit AboutDialog(QWidget* parent = nullptr, const QString& version = {});
    // Shows the box without blocking and brings it to the front; the spare buttons are back.
    void showModeless();
    QString versionText() const;

    // The game: puts the spare button of that object name into the bin; false when there is
    // no such button left.
    bool recycle(const QString& spareName);
    int sparesLeft() const;
    QString gameText() const;
    const std::vector<QPushButton*>& spares() const { return spares_; }
    RecycleBin* bin() const { return bin_; }
    // Every spare button back in its place.
    void resetGame();

private:
    void updateGameText();

    QLabel* version_;
    QLabel* game_;
    RecycleBin* bin_;
    std::vector<QPushButton*> spares_;
};

// A recycling bin drawn in the box: takes spare OK buttons dropped on it.
class RecycleBin : public QWidget {
    Q_OBJECT
public:
    explicit RecycleBin(AboutDialog& box, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {64, 72}; }
    bool open() const { return open_; }
    int count() const { return count_; }
    void setCount(int count);

protected:
    void paintEvent(QPaintEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    AboutDialog& box_;
    bool open_ = false; // the lid lifts while a spare button hovers over it
    int count_ = 0;     // buttons inside
};

} // namespace tarkun::gui
