#pragma once
// Smart-tools palette of the briefing editor: insert a section or a page, save, cancel, help.

#include <QWidget>
#include <string_view>

class QPushButton;

namespace tarkun::gui {

class TTXBEditor;

class TTXBEdTools : public QWidget {
    Q_OBJECT
public:
    TTXBEdTools(TTXBEditor& editor, QWidget* parent);

    QPushButton* Button3 = nullptr; // "Save TXB"
    QPushButton* Button4 = nullptr; // "Cancel changes"
    QPushButton* Button1 = nullptr; // "Insert a section"
    QPushButton* Button2 = nullptr; // "Insert a page"
    QPushButton* Button5 = nullptr; // "Help..."

    // Types a line break, text ('\r' breaks lines) and a line break at the editor's caret.
    void InsertBlock(std::string_view text);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TTXBEditor& editor_;
};

} // namespace tarkun::gui
