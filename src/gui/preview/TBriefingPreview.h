#pragma once
// The briefing preview: a briefing laid out page by page as the game shows it, with
// navigation by section and page. It shows an entry of the archive, or follows the text of
// the briefing editor while it is edited (the page at the caret).

#include "picture/BriefingLayout.h"
#include "picture/BriefingRender.h"
#include "picture/PictureFile.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tarkun::gui {

class TMainServices;
class TPictureView;

class TBriefingPreview : public QWidget {
    Q_OBJECT
public:
    TBriefingPreview(TMainServices& services, QWidget* parent = nullptr);

    // Shows and raises the window on the entry of that name of the open archive; a message
    // in the window when it is not there or cannot be read.
    void ShowBriefing(const std::string& entryName);
    // Shows the window on text that changes: every FollowInterval the text and the caret
    // line are fetched; a changed text is laid out again, a moved caret shows its page.
    void FollowText(std::function<std::string()> text, std::function<int()> caretLine, const QString& title);
    void StopFollowing();
    // Lays the text out again, staying on the same section and page where they still exist.
    void SetText(const std::string& text);

    // The archive was read again (changed here or by another program): its backgrounds and
    // font are read anew and the page drawn again.
    void ArchiveReadAgain();

    // 0-based section and page shown.
    int SectionIndex() const { return section_; }
    int PageIndex() const { return page_; }
    void ShowPage(int section, int page);
    void NextPage();
    void PreviousPage();
    const TBriefingLayout& Layout() const { return layout_; }

    QComboBox* GameBox = nullptr; // "Descent II" or "Descent I": whose layout is shown
    QComboBox* SectionBox = nullptr;
    QPushButton* PrevButton = nullptr;
    QPushButton* NextButton = nullptr;
    QLabel* PageLabel = nullptr;
    QCheckBox* BoxCheck = nullptr;
    TPictureView* Canvas = nullptr;
    QLabel* Notes = nullptr;
    QTimer* FollowTimer = nullptr;

    static constexpr int FollowInterval = 300;
    static constexpr int HelpContext = 3100;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Refresh();
    void ShowWindow();
    void ReadArchiveParts();
    void SetGame(TBriefingGame game);
    void Follow();
    const TBriefingBackground& Background(const std::string& name);

    TMainServices& services_;
    std::string text_;
    TBriefingFont font_;
    TBriefingLayout layout_;
    TBriefingGame game_ = TBriefingGame::Descent2;
    std::map<std::string, TBriefingBackground> backgrounds_;
    int section_ = 0;
    int page_ = 0;
    std::function<std::string()> followText_;
    std::function<int()> followCaret_;
    int caret_ = -1;
    bool placed_ = false;
};

} // namespace tarkun::gui
