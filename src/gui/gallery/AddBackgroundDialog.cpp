#include "gui/gallery/AddBackgroundDialog.h"
#include "gui/common/Placement.h"

#include "gallery/GalleryAdd.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tarkun::gui {

const QString AddBackgroundDialog::OpenBoxCaption = tr("Select file");

// The filter moved to the front is the one preselected, and the others keep their relative order.
// With shownFilter 3 the result is high-res, all files, preview, low-res; 0 or an index outside
// the list leaves the order as written.
QStringList AddBackgroundDialog::openBoxFilters(int shownFilter)
{
    // "All files", "Preview pic", "Low-Res pic", "High-Res pic"; the one shown comes first.
    QStringList filters = {tr("All files (*)"), tr("Preview pic (*.bmp *.BMP)"),
                           tr("Low-Res pic (*.pcx *.PCX)"),
                           tr("High-Res pic (*b.pcx *B.PCX *b.PCX *B.pcx)")};
    if (shownFilter > 0 && shownFilter < filters.size())
        filters.move(shownFilter, 0);
    return filters;
}

AddBackgroundDialog::AddBackgroundDialog(MainServices& services, QWidget* parent) : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("GalleryAdd"));
    setWindowTitle(tr("Add a background"));
    setModal(true);

    auto* group = new QGroupBox(tr("Background information"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto edit = [group](const char* name) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    author_ = edit("AuthorBox");
    backName_ = edit("BackName");
    short_ = edit("ShortBox");
    short_->setMaxLength(MaxShortNameLength);
    preview_ = edit("PreViewBox");
    lowRes_ = edit("LowResBox");
    highRes_ = edit("HighResBox");
    auto browse = [group](const char* name) {
        auto* b = new QPushButton(tr("Browse..."), group);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* previewBrowse = browse("Button1");
    QPushButton* lowResBrowse = browse("Button2");
    QPushButton* highResBrowse = browse("Button3");
    auto* bevel = new QFrame(group);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(tr("Creator name:"), group), 0, 0);
    grid->addWidget(author_, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Background long name:"), group), 1, 0);
    grid->addWidget(backName_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Short name (7 chars):"), group), 2, 0);
    grid->addWidget(short_, 2, 1, 1, 2);
    grid->addWidget(bevel, 3, 0, 1, 3);
    grid->addWidget(new QLabel(tr("Preview pic filename:"), group), 4, 0);
    grid->addWidget(preview_, 4, 1);
    grid->addWidget(previewBrowse, 4, 2);
    grid->addWidget(new QLabel(tr("Low-Res pic filename:"), group), 5, 0);
    grid->addWidget(lowRes_, 5, 1);
    grid->addWidget(lowResBrowse, 5, 2);
    grid->addWidget(new QLabel(tr("High-Res pic filename"), group), 6, 0);
    grid->addWidget(highRes_, 6, 1);
    grid->addWidget(highResBrowse, 6, 2);
    grid->setColumnStretch(1, 1);

    auto side = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    ok_ = side("OKBtn", tr("&Ok"));
    cancel_ = side("Button5", tr("&Cancel"));
    help_ = side("Button6", tr("&Help..."));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);
    // At least the designed size, wider where the paths need it; the path boxes show a whole
    // typical path and the full one as their tooltip.
    for (QLineEdit* box : {preview_, lowRes_, highRes_}) {
        box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 44);
        connect(box, &QLineEdit::textChanged, box, [box](const QString& text) { box->setToolTip(text); });
    }
    setMinimumSize(440, 224);
    resize(sizeHint().expandedTo(QSize(440, 224)));
    setSizeGripEnabled(true);

    for (QLineEdit* box : {author_, backName_, short_, preview_, lowRes_, highRes_})
        connect(box, &QLineEdit::textChanged, this, &AddBackgroundDialog::updateOkButton);
    connect(previewBrowse, &QPushButton::clicked, this, &AddBackgroundDialog::browsePreview);
    connect(lowResBrowse, &QPushButton::clicked, this, &AddBackgroundDialog::browseLowResPicture);
    connect(highResBrowse, &QPushButton::clicked, this, &AddBackgroundDialog::browseHighResPicture);
    connect(ok_, &QPushButton::clicked, this, &AddBackgroundDialog::acceptBackground);
    connect(cancel_, &QPushButton::clicked, this, &AddBackgroundDialog::cancelAdding);
    ok_->setEnabled(false);
}

// The result of exec is not needed: acceptBackground has already done the work by the time the
// dialog closes.
void AddBackgroundDialog::runAddBackground()
{
    prepareToShow();
    centreOnScreen(*this);
    services_.dialogs().exec(*this);
}

// Empties the form for a fresh entry. Ok is disabled explicitly because clear() on a box that is
// already empty emits no textChanged, so updateOkButton might not run at all.
void AddBackgroundDialog::prepareToShow()
{
    for (QLineEdit* box : {author_, backName_, short_, preview_, lowRes_, highRes_})
        box->clear();
    ok_->setEnabled(false);
    author_->setFocus();
}

void AddBackgroundDialog::updateOkButton()
{
    NewBackground b;
    b.creator = toCp1252(author_->text());
    b.longName = toCp1252(backName_->text());
    b.shortName = toCp1252(short_->text());
    b.lowRes = pathBytes(lowRes_->text());
    b.highRes = pathBytes(highRes_->text());
    ok_->setEnabled(backgroundComplete(b));
}

// filter is both the index into openBoxFilters and the switch for the proposed name, where 3
// selects the form with the b. ext is given without its dot, as QFileInfo::suffix() returns it.
// The focus goes back to the box whatever the outcome.
void AddBackgroundDialog::browse(int filter, const QString& ext, QLineEdit* box)
{
    // The proposed names: "*.bmp", "*.pcx" and "*b.pcx".
    const QString proposal = filter == 3 ? QStringLiteral("*b.pcx") : QStringLiteral("*.") + ext;
    std::optional<QString> chosen =
        services_.dialogs().openFileNamed(this, OpenBoxCaption, lastFolder_, openBoxFilters(filter), proposal);
    if (chosen && !chosen->isEmpty()) {
        QFileInfo info(*chosen);
        // The folder is remembered before the file is checked, so even a rejected choice makes the
        // next dialog start there.
        lastFolder_ = info.absolutePath();
        // Only the extension and the file's existence count here: SKY.PCX passes for pcx, while a
        // typed name that does not exist leaves the box as it was.
        if (info.suffix().compare(ext, Qt::CaseInsensitive) == 0 && info.exists())
            box->setText(info.absoluteFilePath());
    }
    box->setFocus();
}

void AddBackgroundDialog::browsePreview()
{
    browse(1, QStringLiteral("bmp"), preview_);
}

void AddBackgroundDialog::browseLowResPicture()
{
    browse(2, QStringLiteral("pcx"), lowRes_);
}

void AddBackgroundDialog::browseHighResPicture()
{
    browse(3, QStringLiteral("pcx"), highRes_);
}

void AddBackgroundDialog::acceptBackground()
{
    NewBackground b;
    b.creator = toCp1252(author_->text());
    b.longName = toCp1252(backName_->text());
    b.shortName = toCp1252(short_->text());
    b.preview = pathBytes(preview_->text());
    b.lowRes = pathBytes(lowRes_->text());
    b.highRes = pathBytes(highRes_->text());
    // Entries added before a failure stay in the archive; the list follows the archive.
    if (addBackground(services_.hog(), b))
        accept();
}

void AddBackgroundDialog::cancelAdding()
{
    reject();
}

} // namespace tarkun::gui
