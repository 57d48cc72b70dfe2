#pragma once
// Navigator palette of the briefing editor: the section and page at the caret.

#include <QWidget>
#include <functional>

class QSpinBox;

namespace tarkun::gui {

class BriefingNavigator : public QWidget {
    Q_OBJECT
public:
    BriefingNavigator(QWidget* objectsPalette, QWidget* parent);

    QSpinBox* section_ = nullptr;
    QSpinBox* page_ = nullptr;
    // Runs on every show to place the palette; none: below the objects palette.
    std::function<void()> onShown;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* objects_;
};

} // namespace tarkun::gui
