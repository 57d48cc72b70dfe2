#pragma once
// What an entry looks like rather than its bytes: a picture, a palette's swatches, a font's
// characters, a text file's lines, a briefing's first page or a level's map. The properties dialog and the
// main window's preview pane show it.

#include "hog/HogArchive.h"

#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tarkun::gui {

class Dialogs;
class LevelMapPanel;
class PictureView;
class SongPanel;

class EntryPreview : public QWidget {
    Q_OBJECT
public:
    explicit EntryPreview(QWidget* parent = nullptr);

    // Whether entries of that name get a preview: their type's row (FileTypes.h) names one.
    static bool hasPreview(const std::string& name);
    // Shows entry index (1..count) of the archive; false, with a message shown, when it has
    // no preview or could not be decoded.
    bool showEntry(HogArchive& hog, int index);
    void showMessage(const QString& text);
    // The pickers Export as MIDI asks with; without them a song is not exported.
    void setDialogs(Dialogs* dialogs);

    QLabel* description_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    PictureView* picture_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* briefingButton_ = nullptr;
    SongPanel* song_ = nullptr;
    LevelMapPanel* levelMap_ = nullptr;

signals:
    // The user asked for the briefing window on the entry shown.
    void briefingRequested(const std::string& name);

private:
    std::string shown_;
};

} // namespace tarkun::gui
