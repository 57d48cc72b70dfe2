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

class MainServices;
class PictureView;

class BriefingPreview : public QWidget {
    Q_OBJECT
public:
    BriefingPreview(MainServices& services, QWidget* parent = nullptr);

    // Shows and raises the window on the entry of that name of the open archive; a message
    // in the window when it is not there or cannot be read.
    void showBriefing(const std::string& entryName);
    // Shows the window on text that changes: every FollowInterval the text and the caret
    // line are fetched; a changed text is laid out again, a moved caret shows its page.
    void followText(std::function<std::string()> text, std::function<int()> caretLine, const QString& title);
    void stopFollowing();
    // Lays the text out again, staying on the same section and page where they still exist.
    void setText(const std::string& text);

    // The archive was read again (changed here or by another program): its backgrounds and
    // font are read anew and the page drawn again.
    void archiveReadAgain();

    // 0-based section and page shown.
    int sectionIndex() const { return section_; }
    int pageIndex() const { return page_; }
    void showPage(int section, int page);
    void nextPage();
    void previousPage();
    const BriefingLayout& briefingLayout() const { return layout_; }

    QComboBox* gameBox_ = nullptr; // "Descent II" or "Descent I": whose layout is shown
    QComboBox* resolutionBox_ = nullptr; // "320 x 200" or "640 x 480": the game's screen
    QComboBox* sectionBox_ = nullptr;
    QPushButton* prevButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QCheckBox* boxCheck_ = nullptr;
    PictureView* canvas_ = nullptr;
    QLabel* notes_ = nullptr;
    QTimer* followTimer_ = nullptr;

    static constexpr int FollowInterval = 300;
    static constexpr int HelpContext = 3100;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    void showWindow();
    void readArchiveParts();
    void setGame(BriefingGame game);
    void follow();
    const BriefingBackground& backgroundNamed(const std::string& name);

    MainServices& services_;
    std::string text_;
    BriefingFont font_;
    BriefingLayout layout_;
    BriefingGame game_ = BriefingGame::Descent2;
    BriefingResolution resolution_ = BriefingResolution::Low;
    std::map<std::string, BriefingBackground> backgrounds_;
    int section_ = 0;
    int page_ = 0;
    std::function<std::string()> followText_;
    std::function<int()> followCaret_;
    int caret_ = -1;
    bool placed_ = false;
};

} // namespace tarkun::gui
