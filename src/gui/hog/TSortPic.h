#pragma once
// Sort options of the re-write. Made once, so its choices stay as the user left them.

#include "hog/THogFile.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace tarkun::gui {

class TSortPic : public QDialog {
    Q_OBJECT
public:
    explicit TSortPic(QWidget* parent = nullptr);

    TSortKey Key() const;
    TSortOrder Order() const;
    void SetKey(TSortKey key);
    void SetOrder(TSortOrder order);

    QButtonGroup* HowBox() const { return how_; }
    QButtonGroup* OrderBox() const { return order_; }
    QPushButton* OKBtn() const { return ok_; }
    QPushButton* CancelBtn() const { return cancel_; }

protected:
    // Opens in the middle of the screen, not over the main window.
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* how_;
    QButtonGroup* order_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace tarkun::gui
