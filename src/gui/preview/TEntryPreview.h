#pragma once
// What an entry looks like rather than its bytes: a picture, a palette's swatches, a font's
// characters, a text file's lines or a briefing's first page. The properties dialog and the
// main window's preview pane show it.

#include "hog/THogFile.h"

#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace tarkun::gui {

class TPictureView;

class TEntryPreview : public QWidget {
    Q_OBJECT
public:
    explicit TEntryPreview(QWidget* parent = nullptr);

    // Whether entries of that name get a preview (by extension; .bmp included).
    static bool HasPreview(const std::string& name);
    // Shows entry index (1..Count) of the archive; false, with a message shown, when it has
    // no preview or could not be decoded.
    bool ShowEntry(THogFile& hog, int index);
    void ShowMessage(const QString& text);

    QLabel* Description = nullptr;
    QStackedWidget* Pages = nullptr;
    TPictureView* Picture = nullptr;
    QPlainTextEdit* Text = nullptr;
    QLabel* Message = nullptr;
    QPushButton* BriefingButton = nullptr;

signals:
    // The user asked for the briefing window on the entry shown.
    void BriefingRequested(const std::string& name);

private:
    std::string shown_;
};

} // namespace tarkun::gui
