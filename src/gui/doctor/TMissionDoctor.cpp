/*
 * Checks the open archive for mission problems and lets the user step through them. Control starts
 * in CheckArchive(), which empties the window, runs the check, keeps the result in findings_ and
 * builds one row per finding. A selection change then calls FindingChosen(), which uses the index
 * stored in the row to fetch the finding, shows its advice and emits EntryChosen if an entry is
 * named. The list and findings_ have to stay in step for that lookup to work.
 */
#include "gui/doctor/TMissionDoctor.h"

#include "gui/common/Placement.h"
#include "gui/common/TMainServices.h"
#include "gui/common/TextCodec.h"
#include "hog/NameHelpers.h"

#include <QCoreApplication>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarkun::gui {

namespace {

QString Where(const TFinding& f)
{
    if (!f.File.empty())
        return FromCp1252(f.File) + (f.Line > 0 ? QCoreApplication::translate("TMissionDoctor", ", line %1").arg(f.Line) : QString());
    if (!f.Entry.empty())
        return FromCp1252(f.Entry);
    return QCoreApplication::translate("TMissionDoctor", "the archive");
}

// Picks the word by number and translates it at run time: 2 with "warning" and "warnings" gives "2
// warnings", and 0 takes the plural as well.
QString Counted(size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QCoreApplication::translate("TMissionDoctor", n == 1 ? one : many));
}

} // namespace

// The parent owns the window, although Qt::Window makes it stand on its own on the desktop. Only a
// reference to the services is kept, so they must live longer than the window.
TMissionDoctor::TMissionDoctor(TMainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services)
{
    setObjectName(QStringLiteral("MissionDoctor"));
    setWindowTitle(tr("Check mission"));
    resize(640, 400);

    SummaryLabel = new QLabel(this);
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setWordWrap(true);

    FindingList = new QTreeWidget(this);
    FindingList->setObjectName(QStringLiteral("FindingList"));
    FindingList->setHeaderLabels({tr("Severity"), tr("Where"), tr("Problem")});
    FindingList->setRootIsDecorated(false);
    // Valid while rows hold a single line; turning word wrap on below would need this off, or
    // taller rows would be cut.
    FindingList->setUniformRowHeights(true);
    FindingList->setWordWrap(false);
    FindingList->header()->setStretchLastSection(true);
    FindingList->setColumnWidth(0, 90);
    FindingList->setColumnWidth(1, 130);

    AdviceLabel = new QLabel(this);
    AdviceLabel->setObjectName(QStringLiteral("AdviceLabel"));
    AdviceLabel->setWordWrap(true);
    AdviceLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines is held even when the label is empty, which keeps the list steady as
    // the selection moves.
    AdviceLabel->setMinimumHeight(3 * fontMetrics().height());
    AdviceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    RecheckBtn = new QPushButton(tr("Check &again"), this);
    RecheckBtn->setObjectName(QStringLiteral("RecheckBtn"));
    HelpBtn = new QPushButton(tr("&Help"), this);
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    CloseBtn = new QPushButton(tr("Close"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RecheckBtn);
    buttons->addWidget(HelpBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SummaryLabel);
    layout->addWidget(FindingList, 1);
    layout->addWidget(AdviceLabel);
    layout->addLayout(buttons);

    connect(RecheckBtn, &QPushButton::clicked, this, &TMissionDoctor::CheckArchive);
    connect(HelpBtn, &QPushButton::clicked, this, [this] { services_.ShowHelpTopic(HelpTopic); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Selection, not the current item: the list makes its first row current when it takes the
    // focus, and that must not move the main window's selection.
    connect(FindingList, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = FindingList->selectedItems();
        FindingChosen(chosen.isEmpty() ? nullptr : chosen.front());
    });
}

void TMissionDoctor::CheckArchive()
{
    show();
    raise();
    activateWindow();
    // Rows, advice and findings are dropped together and before anything can return, so the window
    // never shows the last archive's results beside a new summary.
    FindingList->clear();
    AdviceLabel->clear();
    findings_.clear();

    THogFile& hog = services_.Hog();
    if (!hog.IsOpen() || services_.Busy()) {
        SummaryLabel->setText(tr("No archive is open."));
        return;
    }
    // The archive's file name is a path of this system, not an entry name.
    const QString name = QFile::decodeName(QByteArray::fromStdString(FileNamePart(hog.FileName)));
    std::optional<std::vector<TFinding>> findings = CheckMission(hog);
    // Unreadable is told apart from faultless here: the former has no value, the latter an empty
    // list, handled further down.
    if (!findings) {
        SummaryLabel->setText(tr("%1 could not be read.").arg(name));
        return;
    }
    // Has to come before the rows are built, since the loop below and later selections both read
    // findings_.
    findings_ = std::move(*findings);

    size_t errors = 0;
    for (const TFinding& f : findings_)
        errors += f.Severity == TSeverity::Error;
    // Severity is treated as two-way, error or not: with 4 findings and 1 error, the summary
    // speaks of 3 warnings.
    const size_t warnings = findings_.size() - errors;
    // Passing the texts to a single arg() call replaces the markers at once; chained calls could
    // replace a "%2" inside the file name.
    if (findings_.empty())
        SummaryLabel->setText(tr("Nothing found in %1: the games should play the mission as it is.").arg(name));
    else
        SummaryLabel->setText(tr("%1 and %2 in %3. Choose one to see what to do.")
                                  .arg(Counted(errors, "error", "errors"), Counted(warnings, "warning", "warnings"), name));

    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (size_t i = 0; i < findings_.size(); ++i) {
        const TFinding& f = findings_[i];
        const bool error = f.Severity == TSeverity::Error;
        auto* item = new QTreeWidgetItem(FindingList, {error ? tr("Error") : tr("Warning"),
                                                       Where(f), FromCp1252(f.Message)});
        item->setIcon(0, error ? errorIcon : warningIcon);
        // Ties the row to its finding by position, from 0 up; the visible texts are not used for
        // the lookup.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(2, FromCp1252(f.Message));
    }
}

// placed_ limits the centring to the first showing, so running the check again does not pull the
// window away from where the user put it.
void TMissionDoctor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    CentreOver(*this, parentWidget());
}

// Runs on each selection change, including the one caused by clearing a list with a selected row;
// that arrives as null and just empties the advice.
void TMissionDoctor::FindingChosen(QTreeWidgetItem* item)
{
    if (!item) {
        AdviceLabel->clear();
        return;
    }
    const int i = item->data(0, Qt::UserRole).toInt();
    // An index outside findings_ is ignored, leaving the advice as it was and emitting no signal.
    if (i < 0 || static_cast<size_t>(i) >= findings_.size())
        return;
    const TFinding& f = findings_[static_cast<size_t>(i)];
    AdviceLabel->setText(FromCp1252(f.Message) + tr("\nWhat to do: ") + FromCp1252(f.Advice));
    if (!f.Entry.empty())
        emit EntryChosen(f.Entry);
}

} // namespace tarkun::gui
