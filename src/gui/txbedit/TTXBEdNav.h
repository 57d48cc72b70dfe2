#pragma once
// Navigator palette of the briefing editor: the section and page at the caret.

#include <QWidget>
#include <functional>

class QSpinBox;

namespace tarkun::gui {

class TTXBEdNav : public QWidget {
    Q_OBJECT
public:
    TTXBEdNav(QWidget* objectsPalette, QWidget* parent);

    QSpinBox* Section = nullptr;
    QSpinBox* Page = nullptr;
    // Runs on every show to place the palette; none: below the objects palette.
    std::function<void()> OnShown;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* objects_;
};

} // namespace tarkun::gui
