#pragma once
// The gallery browser: shows the backgrounds of the gallery files one at a time and
// returns the one chosen.

#include "gallery/GalleryBrowsing.h"
#include "gallery/BackgroundGallery.h"

#include <QDialog>
#include <QPixmap>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tarkun::gui {

class MainServices;

class GalleryBrowser : public QDialog {
    Q_OBJECT
public:
    explicit GalleryBrowser(MainServices& services, BackgroundGallery& backgrounds = programBackgrounds(),
                          QWidget* parent = nullptr);
    ~GalleryBrowser() override;

    // Shows the browser modally from background 1. The chosen background after "&Ok",
    // nothing after "&Cancel" or the close box; currentBackground() keeps the number shown.
    std::optional<int> chooseBackground();
    int currentBackground() const { return cursor_.currentBackground(); }
    // The picture showImg holds: the placeholder until a background with a preview was
    // shown, then the last picture shown (also after the browser has closed).
    QPixmap picture() const { return picture_; }
    // The built-in 100 by 75 placeholder: CUSTOM over and over on a dark ground.
    static QPixmap placeholderPicture();

    void prepareToShow();
    void showNextBackground();
    void showPreviousBackground();
    void showBackground(int n);

    QLabel* showImg() const { return showImg_; }
    QLabel* posAndNum() const { return posAndNum_; }
    QLabel* backgroundname() const { return backgroundName_; }
    QLabel* nameLabel() const { return nameLabel_; }
    QPushButton* backBtn() const { return backBtn_; }
    QPushButton* nextBtn() const { return nextBtn_; }
    QPushButton* okbtn() const { return okBtn_; }
    QPushButton* cancelbtn() const { return cancelBtn_; }

private:
    void setPicture(const QPixmap& picture);
    void updateButtons();

    MainServices& services_;
    BackgroundGallery& backgrounds_;
    GalleryCursor cursor_;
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
