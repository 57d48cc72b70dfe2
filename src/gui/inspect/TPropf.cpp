/*
 * Presents a single archive entry in a modal, tabbed dialog: its basic facts, its description and
 * a preview where the entry's name allows one. The widgets are built once in the constructor and
 * refilled by ShowProperties(), which must finish the filling before it runs the dialog, because
 * that call blocks until the dialog closes. F1 and the title bar's help button both open the same
 * help topic. When the preview asks for a briefing, the dialog closes first and the services take
 * over.
 */
#include "gui/inspect/TPropf.h"
#include "gui/common/Placement.h"

#include "gui/common/TDialogs.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/TEntryPreview.h"
#include "inspect/EntryDescription.h"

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

// Adds vertical centring to the horizontal alignment the caller gives. The label belongs to its
// parent widget, so no caller deletes it.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

} // namespace

// Qt::WindowContextHelpButtonHint has to be named among the flags for the title bar to offer the
// help button that event() handles.
TPropf::TPropf(TMainServices& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint),
      services_(services)
{
    setObjectName(QStringLiteral("Propf"));
    setWindowTitle(tr("File Properties"));
    resize(360, 390);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // The page has no parent yet; the tab widget takes ownership of it in addTab().
    auto* filePage = new QWidget;
    filePage->setObjectName(QStringLiteral("TabSheet1"));
    FileIcon = new QLabel(filePage);
    FileIcon->setObjectName(QStringLiteral("FileIcon"));
    FileIcon->setFixedSize(32, 32);
    Label1 = MakeLabel(filePage, "Label1", tr("Filename:"), Qt::AlignRight);
    Label3 = MakeLabel(filePage, "Label3", tr("Type:"), Qt::AlignRight);
    Label5 = MakeLabel(filePage, "Label5", tr("Size:"), Qt::AlignRight);
    Label7 = MakeLabel(filePage, "Label7", tr("HOG Position:"), Qt::AlignRight);
    FileNameLabel = MakeLabel(filePage, "FileNameLabel", QString(), Qt::AlignLeft);
    FileTypeLabel = MakeLabel(filePage, "FileTypeLabel", QString(), Qt::AlignLeft);
    FileSizeLabel = MakeLabel(filePage, "FileSizeLabel", QString(), Qt::AlignLeft);
    FilePositionLabel = MakeLabel(filePage, "FilePositionLabel", QString(), Qt::AlignLeft);
    // Only the value labels can be selected with the mouse, so their text can be copied.
    for (QLabel* value : {FileNameLabel, FileTypeLabel, FileSizeLabel, FilePositionLabel})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(filePage);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->addWidget(FileIcon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    const std::pair<QLabel*, QLabel*> rows[] = {
        {Label1, FileNameLabel}, {Label3, FileTypeLabel}, {Label5, FileSizeLabel}, {Label7, FilePositionLabel}};
    // The icon sits in row 0 and the pairs fill rows 1 to 4, leaving r at 5. The stretch given to
    // that unused row takes up spare height, so the pairs do not spread apart.
    int r = 1;
    for (const auto& [label, value] : rows) {
        grid->addWidget(label, r, 0);
        grid->addWidget(value, r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(r, 1);
    PageControl1->addTab(filePage, tr("File"));

    auto* propPage = new QWidget;
    propPage->setObjectName(QStringLiteral("TabSheet2"));
    Label2 = MakeLabel(propPage, "Label2", tr("File comments:"), Qt::AlignLeft);
    MainMemo = new QPlainTextEdit(propPage);
    MainMemo->setObjectName(QStringLiteral("MainMemo"));
    MainMemo->setReadOnly(true);
    // Long lines (the not-recognized note, text files) wrap on screen instead of being cut.
    MainMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MainMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MainMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* propLayout = new QVBoxLayout(propPage);
    propLayout->addWidget(Label2);
    propLayout->addWidget(MainMemo, 1);
    PageControl1->addTab(propPage, tr("Properties"));

    // Pictures, palettes, fonts, text files and briefings also get a look at themselves.
    Preview = new TEntryPreview;
    PageControl1->addTab(Preview, tr("Preview"));
    // The dialog is accepted before the request goes on, so it no longer covers the main window or
    // blocks it as a visible modal dialog.
    connect(Preview, &TEntryPreview::BriefingRequested, this, [this](const std::string& name) {
        accept();
        services_.PreviewBriefing(name);
    });

    Button1 = new QPushButton(tr("&Close"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { services_.ShowHelpTopic(HelpContext); });
}

void TPropf::ShowProperties(const std::string& caption)
{
    THogFile& hog = services_.Hog();
    // Turns the caption into an index that serves the rest of the method. With -1 the dialog is
    // not run and the labels keep their former text.
    const int index = hog.IndexOf(caption);
    if (index == -1)
        return;
    const THogSubFile& entry = hog.Entry(index);
    FileNameLabel->setText(FromCp1252(entry.Name));
    FileSizeLabel->setText(QString::fromStdString(EntrySizeText(entry)));
    FileTypeLabel->setText(FromCp1252(entry.TypeName));
    FilePositionLabel->setText(QString::fromStdString(EntryPositionText(entry)));
    FileIcon->setPixmap(services_.LargeIcon(entry.TypeCode).pixmap(32, 32));

    // The description arrives as 8-bit lines. Converting each one before the join keeps
    // Windows-1252 characters right, and the newline goes only between lines, not after the last.
    std::vector<std::string> lines;
    DescribeEntry(hog, index, &lines);
    QStringList text;
    for (const std::string& line : lines)
        text << FromCp1252(line);
    MainMemo->setPlainText(text.join(QLatin1Char('\n')));
    // The local flag and the Preview page differ only in the case of the first letter.
    const bool preview = TEntryPreview::HasPreview(entry.Name);
    // Set for each entry, because the dialog can be used again and the tab's state would otherwise
    // carry over. The page is found by pointer, not by a fixed tab number.
    PageControl1->setTabVisible(PageControl1->indexOf(Preview), preview);
    if (preview)
        Preview->ShowEntry(hog, index);

    services_.Dialogs().Exec(*this);
}

bool TPropf::event(QEvent* e)
{
    // Sent when the title bar's help button is pressed. Leaving What's This mode restores the
    // normal cursor and clicks; the event is then reported as handled so that QDialog does not act
    // on it too.
    if (e->type() == QEvent::EnterWhatsThisMode) {
        QWhatsThis::leaveWhatsThisMode();
        services_.ShowHelpTopic(HelpContext);
        return true;
    }
    return QDialog::event(e);
}

void TPropf::showEvent(QShowEvent* e)
{
    // Centres the dialog again each time it is shown, before QDialog handles the event.
    CentreOnScreen(*this);
    QDialog::showEvent(e);
}

} // namespace tarkun::gui
