#pragma once
// Up/down button pair: two small arrow buttons stacked, each reporting its click.

#include <QToolButton>
#include <QWidget>

namespace tarkun::gui {

class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget* parent = nullptr);
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

signals:
    void UpClick();
    void DownClick();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace tarkun::gui
