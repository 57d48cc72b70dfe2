#pragma once
// The gallery browser: shows the backgrounds of the gallery files one at a time and
// returns the one chosen.

#include "gallery/GalleryBrowsing.h"
#include "gallery/TBackGrounds.h"

#include <QDialog>
#include <QPixmap>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tarkun::gui {

class TMainServices;

class TGalleryForm : public QDialog {
    Q_OBJECT
public:
    explicit TGalleryForm(TMainServices& services, TBackGrounds& backgrounds = ProgramBackGrounds(),
                          QWidget* parent = nullptr);
    ~TGalleryForm() override;

    // Shows the browser modally from background 1. The chosen background after "&Ok",
    // nothing after "&Cancel" or the close box; CurrentBackground() keeps the number shown.
    std::optional<int> ChooseBackground();
    int CurrentBackground() const { return cursor_.CurrentBackground; }
    // The picture ShowImg holds: the placeholder until a background with a preview was
    // shown, then the last picture shown (also after the browser has closed).
    QPixmap Picture() const { return picture_; }
    // The built-in 100 by 75 placeholder: CUSTOM over and over on a dark ground.
    static QPixmap PlaceholderPicture();

    void FormShow();
    void NextBtnClick();
    void BackBtnClick();
    void ShowBackground(int n);

    QLabel* ShowImg() const { return showImg_; }
    QLabel* PosAndNum() const { return posAndNum_; }
    QLabel* Backgroundname() const { return backgroundName_; }
    QLabel* NameLabel() const { return nameLabel_; }
    QPushButton* BackBtn() const { return backBtn_; }
    QPushButton* NextBtn() const { return nextBtn_; }
    QPushButton* Okbtn() const { return okBtn_; }
    QPushButton* cancelbtn() const { return cancelBtn_; }

private:
    void SetPicture(const QPixmap& picture);
    void UpdateButtons();

    TMainServices& services_;
    TBackGrounds& backgrounds_;
    TGalleryCursor cursor_;
    QPixmap placeholder_;
    QPixmap picture_;
    QGroupBox* group_;
    QLabel* showImg_;
    QLabel* posAndNum_;
    QLabel* backgroundName_;
    QLabel* nameLabel_;
    QPushButton* backBtn_;
    QPushButton* nextBtn_;
    QPushButton* okBtn_;
    QPushButton* cancelBtn_;
};

} // namespace tarkun::gui
