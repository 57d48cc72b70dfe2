#pragma once
// Up/down button pair: two small arrow buttons stacked, each reporting its click.

#include <QToolButton>
#include <QWidget>

namespace tarkun::gui {

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void upClicked();
    void downClicked();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace tarkun::gui
