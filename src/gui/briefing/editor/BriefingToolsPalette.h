#pragma once
// Smart-tools palette of the briefing editor: insert a section or a page, save, cancel, help.

#include <QWidget>
#include <string_view>

class QPushButton;

namespace tarkun::gui {

class BriefingEditor;

class BriefingToolsPalette : public QWidget {
    Q_OBJECT
public:
    BriefingToolsPalette(BriefingEditor& editor, QWidget* parent);

    QPushButton* saveButton_ = nullptr; // "Save TXB"
    QPushButton* cancelButton_ = nullptr; // "Cancel changes"
    QPushButton* insertSectionButton_ = nullptr; // "Insert a section"
    QPushButton* insertPageButton_ = nullptr; // "Insert a page"
    QPushButton* helpButton_ = nullptr; // "Help..."

    // Types a line break, text ('\r' breaks lines) and a line break at the editor's caret.
    void insertBlock(std::string_view text);

    void insertSection();
    void insertPage();
    void saveBriefing();
    void cancelChanges();
    void showHelp();

protected:
    void showEvent(QShowEvent* e) override;

private:
    BriefingEditor& editor_;
};

} // namespace tarkun::gui
