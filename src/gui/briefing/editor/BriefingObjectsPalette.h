#pragma once
// Objects palette of the briefing editor: inserts a briefing code from the object-code
// table at the editor's caret, with "#" replaced by the value box's number.

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace tarkun::gui {

class BriefingEditor;

class BriefingObjectsPalette : public QWidget {
    Q_OBJECT
public:
    BriefingObjectsPalette(BriefingEditor& editor, QWidget* parent);

    QComboBox* objectTypesBox_ = nullptr;
    QLineEdit* valueBox_ = nullptr;

    // Inserts the code of row index (0-based; nothing for -1).
    void insertObjectCode(int index);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    BriefingEditor& editor_;
};

} // namespace tarkun::gui
