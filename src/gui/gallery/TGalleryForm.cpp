/*
 * Lets the user page through the backgrounds of a gallery in a fixed-size modal dialog and returns
 * the number showing when Ok is pressed. Next and Back first ask cursor_ to move, and only after a
 * successful move are the labels, picture and button states refreshed. ChooseBackground calls
 * FormShow before each run, so browsing starts afresh although the object and its last picture
 * persist. Pictures pass through SetPicture, which keeps the original apart from the version
 * fitted to the label.
 */
#include "gui/gallery/TGalleryForm.h"
#include "gui/common/Placement.h"

#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tarkun::gui {

namespace {
// Room for a preview inside the group; larger pictures are shown scaled down.
constexpr int MaxShownWidth = 186;
constexpr int MaxShownHeight = 96;
} // namespace

// Ok and Cancel go straight to QDialog's accept and reject; only Back and Next have handlers here.
// PlaceholderPicture must run before the SetPicture call near the end, which shows its result.
TGalleryForm::TGalleryForm(TMainServices& services, TBackGrounds& backgrounds, QWidget* parent)
    : QDialog(parent), services_(services), backgrounds_(backgrounds)
{
    setObjectName(QStringLiteral("GalleryForm"));
    setWindowTitle(tr("Gallery"));
    // The flags given here replace the previous ones entirely. Leaving out Qt::Dialog would change
    // the kind of window, not just its title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setModal(true);
    placeholder_ = PlaceholderPicture();
    picture_ = placeholder_;

    group_ = new QGroupBox(tr("Choose a background:"), this);
    group_->setObjectName(QStringLiteral("GroupBox1"));
    showImg_ = new QLabel(group_);
    showImg_->setObjectName(QStringLiteral("ShowImg"));
    showImg_->setAlignment(Qt::AlignCenter);
    posAndNum_ = new QLabel(QStringLiteral("0/0"), group_);
    posAndNum_->setObjectName(QStringLiteral("PosAndNum"));
    posAndNum_->setAlignment(Qt::AlignCenter);
    auto* titleCaption = new QLabel(tr("Title:"), group_);
    backgroundName_ = new QLabel(group_);
    backgroundName_->setObjectName(QStringLiteral("Backgroundname"));
    auto* nameCaption = new QLabel(tr("Name:"), group_);
    nameLabel_ = new QLabel(group_);
    nameLabel_->setObjectName(QStringLiteral("NameLabel"));
    // Titles and names come from the gallery data, so automatic rich text detection is turned off
    // and they appear character for character.
    for (QLabel* label : {backgroundName_, nameLabel_})
        label->setTextFormat(Qt::PlainText);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(4);
    fields->setVerticalSpacing(0);
    fields->addWidget(titleCaption, 0, 0);
    fields->addWidget(backgroundName_, 0, 1);
    fields->addWidget(nameCaption, 1, 0);
    fields->addWidget(nameLabel_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* inGroup = new QVBoxLayout(group_);
    inGroup->setContentsMargins(6, 4, 6, 4);
    inGroup->setSpacing(2);
    inGroup->addWidget(showImg_, 1);
    inGroup->addWidget(posAndNum_);
    inGroup->addLayout(fields);

    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter from clicking whichever of these buttons Qt would otherwise pick as the
        // automatic default.
        b->setAutoDefault(false);
        return b;
    };
    backBtn_ = button("BackBtn", tr("&Back"));
    nextBtn_ = button("NextBtn", tr("&Next"));
    okBtn_ = button("Okbtn", tr("&Ok"));
    cancelBtn_ = button("cancelbtn", tr("&Cancel"));
    connect(backBtn_, &QPushButton::clicked, this, &TGalleryForm::BackBtnClick);
    connect(nextBtn_, &QPushButton::clicked, this, &TGalleryForm::NextBtnClick);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    // Fixed layout of a 202 by 207 dialog.
    group_->setGeometry(4, 2, 194, 172);
    // Each button is 49 pixels after the one before, giving x = 4, 53, 102 and 151. The row ends
    // at 151 + 47 = 198, where the group box also ends (4 + 194).
    const int buttonWidth = 47, gap = 2;
    QPushButton* row[] = {backBtn_, nextBtn_, okBtn_, cancelBtn_};
    for (int i = 0; i < 4; ++i)
        row[i]->setGeometry(4 + i * (buttonWidth + gap), 178, buttonWidth, 25);
    setFixedSize(202, 207);
    SetPicture(placeholder_);
    backgroundName_->setText(QStringLiteral("N/A"));
    nameLabel_->setText(QStringLiteral("N/A"));
}

TGalleryForm::~TGalleryForm() = default;

QPixmap TGalleryForm::PlaceholderPicture()
{
    QImage image(100, 75, QImage::Format_RGB32);
    image.fill(QColor(24, 26, 40));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QString word = QStringLiteral("CUSTOM");
    // Measured from the actual font, so the spacing still fits if another font is substituted for
    // the named one.
    const int step = painter.fontMetrics().horizontalAdvance(word + QLatin1Char(' '));
    for (int line = 0; line < 7; ++line) {
        painter.setPen(line % 2 ? QColor(70, 86, 130) : QColor(110, 128, 176));
        const int y = 10 + line * 11;
        // Rows are staggered in a cycle of three: for a step of 48 the first copy starts at 0, -16
        // or -32. The negative starts fill the left edge with partial words.
        for (int x = -(line % 3) * step / 3; x < 100; x += step)
            painter.drawText(x, y, word);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

// Exceeding either limit is enough to scale, and the aspect ratio is kept. A picture of 100 by 192
// becomes 50 by 96, while the 100 by 75 placeholder is shown unchanged.
void TGalleryForm::SetPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (picture.width() > MaxShownWidth || picture.height() > MaxShownHeight)
        showImg_->setPixmap(picture.scaled(MaxShownWidth, MaxShownHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        showImg_->setPixmap(picture);
}

// Updates only the display, not the cursor, which is why FormShow can call it with 0. The name and
// title are decoded from code page 1252; the position text is decoded as UTF-8.
void TGalleryForm::ShowBackground(int n)
{
    const TBackgroundView view = DescribeBackground(backgrounds_, n, services_.Feedback());
    posAndNum_->setText(QString::fromStdString(view.PosAndNum));
    nameLabel_->setText(FromCp1252(view.Name));
    backgroundName_->setText(FromCp1252(view.Title));
    // A preview that is not a readable bitmap shows the placeholder.
    QPixmap shown = placeholder_;
    // Each readable preview replaces the one before, so the last readable one wins. With no
    // previews at all, shown is still the placeholder, which also removes the picture of the
    // background shown before.
    for (const std::string& bytes : view.Previews) {
        QImage image;
        if (image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
            shown = QPixmap::fromImage(image);
    }
    SetPicture(shown);
}

// Copies the cursor's flags to the buttons, so it has to follow each cursor move or reset.
void TGalleryForm::UpdateButtons()
{
    backBtn_->setEnabled(cursor_.BackEnabled);
    nextBtn_->setEnabled(cursor_.NextEnabled);
}

// The order matters: the reset comes before the first step, and the view for 0 is in place in case
// NextBtnClick finds nothing to move to and returns without drawing.
void TGalleryForm::FormShow()
{
    SetPicture(placeholder_);
    cursor_.Reset();
    UpdateButtons();
    ShowBackground(0);
    NextBtnClick();
}

// The count is passed in on each click instead of being stored in the form, so the cursor works
// with the gallery's present size.
void TGalleryForm::NextBtnClick()
{
    if (!cursor_.Next(backgrounds_.BackgroundCount))
        return;
    ShowBackground(cursor_.CurrentBackground);
    UpdateButtons();
}

void TGalleryForm::BackBtnClick()
{
    if (!cursor_.Back())
        return;
    ShowBackground(cursor_.CurrentBackground);
    UpdateButtons();
}

// An empty result means the dialog was not accepted. The cursor is left alone in both cases, so
// CurrentBackground() stays usable after closing.
std::optional<int> TGalleryForm::ChooseBackground()
{
    FormShow();
    CentreOnScreen(*this);
    if (services_.Dialogs().Exec(*this) != QDialog::Accepted)
        return std::nullopt;
    return cursor_.CurrentBackground;
}

} // namespace tarkun::gui
