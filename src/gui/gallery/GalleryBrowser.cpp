#include "gui/gallery/GalleryBrowser.h"
#include "gui/common/Placement.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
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

// The placeholder is drawn first because setPicture at the end, and later showBackground, rely on
// it. Until prepareToShow runs, the labels show 0/0 and N/A.
GalleryBrowser::GalleryBrowser(MainServices& services, BackgroundGallery& backgrounds, QWidget* parent)
    : QDialog(parent), services_(services), backgrounds_(backgrounds)
{
    setObjectName(QStringLiteral("GalleryForm"));
    setWindowTitle(tr("Gallery"));
    // setWindowFlags replaces the whole set, so Qt::Dialog has to be repeated here along with each
    // title bar element that is wanted.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
    setModal(true);
    placeholder_ = placeholderPicture();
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
    // These labels show text taken from the gallery data. Plain text keeps QLabel from
    // interpreting a name that looks like markup.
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
        b->setAutoDefault(false);
        return b;
    };
    backBtn_ = button("BackBtn", tr("&Back"));
    nextBtn_ = button("NextBtn", tr("&Next"));
    okBtn_ = button("Okbtn", tr("&Ok"));
    cancelBtn_ = button("cancelbtn", tr("&Cancel"));
    connect(backBtn_, &QPushButton::clicked, this, &GalleryBrowser::showPreviousBackground);
    connect(nextBtn_, &QPushButton::clicked, this, &GalleryBrowser::showNextBackground);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    // Fixed layout of a 202 by 207 dialog.
    group_->setGeometry(4, 2, 194, 172);
    // The buttons start at x = 4, 53, 102 and 151. The last one ends at 198, level with the right
    // edge of the group and 4 pixels short of the dialog's width, so a change to one number
    // affects the others.
    const int buttonWidth = 47, gap = 2;
    QPushButton* row[] = {backBtn_, nextBtn_, okBtn_, cancelBtn_};
    for (int i = 0; i < 4; ++i)
        row[i]->setGeometry(4 + i * (buttonWidth + gap), 178, buttonWidth, 25);
    setFixedSize(202, 207);
    setPicture(placeholder_);
    backgroundName_->setText(QStringLiteral("N/A"));
    nameLabel_->setText(QStringLiteral("N/A"));
}

GalleryBrowser::~GalleryBrowser() = default;

// Tiles the word over the image in seven rows of alternating colour. It is static and uses no
// dialog state.
QPixmap GalleryBrowser::placeholderPicture()
{
    QImage image(100, 75, QImage::Format_RGB32);
    image.fill(QColor(24, 26, 40));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QString word = QStringLiteral("CUSTOM");
    // One word plus a space, so neighbouring copies on a row are a single space apart in whatever
    // font is found.
    const int step = painter.fontMetrics().horizontalAdvance(word + QLatin1Char(' '));
    for (int line = 0; line < 7; ++line) {
        painter.setPen(line % 2 ? QColor(70, 86, 130) : QColor(110, 128, 176));
        // Baselines run from 10 to 76. The last lies just below the 75 pixel high image, so that
        // row is cut off by the edge instead of leaving a bare strip.
        const int y = 10 + line * 11;
        // Shifts successive rows left by a third of a step: with a step of 48 they start at 0, -16
        // and -32, then repeat. Starting at or left of 0 keeps the left edge covered.
        for (int x = -(line % 3) * step / 3; x < 100; x += step)
            painter.drawText(x, y, word);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

// Stores the original and scales only what the label gets. A 300 by 150 picture is shown as 186 by
// 93, since the width is the tighter limit; smaller pictures are not enlarged.
void GalleryBrowser::setPicture(const QPixmap& picture)
{
    picture_ = picture;
    if (picture.width() > MaxShownWidth || picture.height() > MaxShownHeight)
        showImg_->setPixmap(picture.scaled(MaxShownWidth, MaxShownHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        showImg_->setPixmap(picture);
}

void GalleryBrowser::showBackground(int n)
{
    const BackgroundView view = describeBackground(backgrounds_, n, services_.feedback());
    posAndNum_->setText(QString::fromStdString(view.posAndNum));
    nameLabel_->setText(fromCp1252(view.name));
    backgroundName_->setText(fromCp1252(view.title));
    // A preview that is not a readable bitmap shows the placeholder.
    QPixmap shown = placeholder_;
    for (const std::string& bytes : view.previews) {
        QImage image;
        if (image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "BMP"))
            shown = QPixmap::fromImage(image);
    }
    setPicture(shown);
}

void GalleryBrowser::updateButtons()
{
    backBtn_->setEnabled(cursor_.backEnabled());
    nextBtn_->setEnabled(cursor_.nextEnabled());
}

// Rewinds, shows the view for 0, then steps forward once. If the cursor refuses that step, the
// view for 0 remains; the buttons are updated beforehand because showNextBackground then returns
// early.
void GalleryBrowser::prepareToShow()
{
    setPicture(placeholder_);
    cursor_.reset();
    updateButtons();
    showBackground(0);
    showNextBackground();
}

void GalleryBrowser::showNextBackground()
{
    if (!cursor_.next(backgrounds_.backgroundCount))
        return;
    showBackground(cursor_.currentBackground());
    updateButtons();
}

void GalleryBrowser::showPreviousBackground()
{
    if (!cursor_.back())
        return;
    showBackground(cursor_.currentBackground());
    updateButtons();
}

std::optional<int> GalleryBrowser::chooseBackground()
{
    prepareToShow();
    centreOnScreen(*this);
    if (services_.dialogs().exec(*this) != QDialog::Accepted)
        return std::nullopt;
    return cursor_.currentBackground();
}

} // namespace tarkun::gui
