#pragma once
// Sort options of the re-write. Made once, so its choices stay as the user left them.

#include "hog/HogArchive.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace tarkun::gui {

class SortDialog : public QDialog {
    Q_OBJECT
public:
    explicit SortDialog(QWidget* parent = nullptr);

    SortKey key() const;
    SortOrder order() const;
    void setKey(SortKey key);
    void setOrder(SortOrder order);
    // The archive OK re-writes, named in the box's own text.
    void setArchiveName(const QString& name);

    QButtonGroup* howBox() const { return how_; }
    QButtonGroup* orderBox() const { return order_; }
    QPushButton* okBtn() const { return ok_; }
    QPushButton* cancelBtn() const { return cancel_; }

protected:
    // Opens in the middle of the screen, not over the main window.
    void showEvent(QShowEvent* event) override;

private:
    QButtonGroup* how_;
    QButtonGroup* order_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QLabel* note_;
};

} // namespace tarkun::gui
