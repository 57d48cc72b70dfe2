#include "gui/inspect/PropertiesDialog.h"
#include "gui/common/InstalledGameData.h"
#include "gui/common/Placement.h"

#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/EntryPreview.h"
#include "inspect/EntryDescription.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace tarkun::gui {

namespace {

// Callers pass only the horizontal alignment; vertical centring is added here. The parent owns the
// label.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

PropertiesDialog::PropertiesDialog(MainServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint),
      services_(services)
{
    setObjectName(QStringLiteral("Propf"));
    setWindowTitle(tr("File Properties"));
    resize(360, 390);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));

    auto* filePage = new QWidget;
    filePage->setObjectName(QStringLiteral("TabSheet1"));
    fileIcon_ = new QLabel(filePage);
    fileIcon_->setObjectName(QStringLiteral("FileIcon"));
    fileIcon_->setFixedSize(32, 32);
    fileNameCaption_ = makeLabel(filePage, "Label1", tr("Filename:"), Qt::AlignRight);
    fileTypeCaption_ = makeLabel(filePage, "Label3", tr("Type:"), Qt::AlignRight);
    fileSizeCaption_ = makeLabel(filePage, "Label5", tr("Size:"), Qt::AlignRight);
    filePositionCaption_ = makeLabel(filePage, "Label7", tr("HOG Position:"), Qt::AlignRight);
    fileNameLabel_ = makeLabel(filePage, "FileNameLabel", QString(), Qt::AlignLeft);
    fileTypeLabel_ = makeLabel(filePage, "FileTypeLabel", QString(), Qt::AlignLeft);
    fileSizeLabel_ = makeLabel(filePage, "FileSizeLabel", QString(), Qt::AlignLeft);
    filePositionLabel_ = makeLabel(filePage, "FilePositionLabel", QString(), Qt::AlignLeft);
    for (QLabel* value : {fileNameLabel_, fileTypeLabel_, fileSizeLabel_, filePositionLabel_})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(filePage);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(fileIcon_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    const std::pair<QLabel*, QLabel*> rows[] = {
        {fileNameCaption_, fileNameLabel_}, {fileTypeCaption_, fileTypeLabel_}, {fileSizeCaption_, fileSizeLabel_}, {filePositionCaption_, filePositionLabel_}};
    int r = 1;
    for (const auto& [label, value] : rows) {
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);
    pages_->addTab(filePage, tr("File"));

    auto* propPage = new QWidget;
    propPage->setObjectName(QStringLiteral("TabSheet2"));
    commentsCaption_ = makeLabel(propPage, "Label2", tr("File comments:"), Qt::AlignLeft);
    commentsText_ = new QPlainTextEdit(propPage);
    commentsText_->setObjectName(QStringLiteral("MainMemo"));
    commentsText_->setReadOnly(true);
    // Long lines (the not-recognized note, text files) wrap on screen instead of being cut.
    commentsText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    commentsText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    commentsText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* propLayout = new QVBoxLayout(propPage);
    propLayout->addWidget(commentsCaption_);
    propLayout->addWidget(commentsText_, 1);
    pages_->addTab(propPage, tr("Properties"));

    // Pictures, palettes, fonts, text files and briefings also get a look at themselves.
    preview_ = new EntryPreview;
    preview_->setDialogs(&services_.dialogs());
    pages_->addTab(preview_, tr("Preview"));
    connect(preview_, &EntryPreview::briefingRequested, this, [this](const std::string& name) {
        accept();
        services_.previewBriefing(name);
    });

    closeButton_ = new QPushButton(tr("&Close"), this);
    closeButton_->setObjectName(QStringLiteral("Button1"));
    closeButton_->setDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { services_.showHelpTopic(HelpContext); });
}

void PropertiesDialog::showProperties(const std::string& caption)
{
    HogArchive& hog = services_.hog();
    const int index = hog.indexOf(caption);
    if (index == -1)
        return;
    const HogEntry& entry = hog.entry(index);
    fileNameLabel_->setText(fromCp1252(entry.name));
    fileSizeLabel_->setText(QString::fromStdString(entrySizeText(entry)));
    // The type table's names are the catalogue's context file.type; one made from the entry's
    // extension is shown as it is.
    const bool tableName = std::all_of(entry.typeName.begin(), entry.typeName.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    fileTypeLabel_->setText(tableName ? QCoreApplication::translate("file.type", entry.typeName.c_str())
                                     : fromCp1252(entry.typeName));
    filePositionLabel_->setText(QString::fromStdString(entryPositionText(entry)));
    fileIcon_->setPixmap(services_.largeIcon(entry.typeCode).pixmap(32, 32));

    std::vector<std::string> lines;
    describeEntry(hog, index, &lines, installedGameData());
    QStringList text;
    for (const std::string& line : lines)
        text << fromCp1252(line);
    commentsText_->setPlainText(text.join(QLatin1Char('\n')));
    const bool preview = EntryPreview::hasPreview(entry.name);
    pages_->setTabVisible(pages_->indexOf(this->preview_), preview);
    if (preview)
        this->preview_->showEntry(hog, index);

    services_.dialogs().exec(*this);
}

bool PropertiesDialog::event(QEvent* e)
{
    // The title bar's help button puts Qt into What's This mode, where the next click would ask
    // for a widget's help. The mode is left at once and the topic opened instead; returning true
    // stops further handling.
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        services_.showHelpTopic(HelpContext);
        return true;
    }
    return QDialog::event(e);
}

void PropertiesDialog::showEvent(QShowEvent* e)
{
    // Done on each show, so a place the user dragged the dialog to is not kept for the next
    // opening.
    centreOnScreen(*this);
    QDialog::showEvent(e);
}

} // namespace tarkun::gui
