#include "gui/doctor/MissionDoctorWindow.h"

#include "gui/common/InstalledGameData.h"
#include "gui/common/Placement.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"
#include "hog/FileTypes.h"
#include "hog/NameHelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarkun::gui {

namespace {

QString whereOf(const Finding& f)
{
    if (!f.file.empty())
        return fromCp1252(f.file) + (f.line > 0 ? QCoreApplication::translate("TMissionDoctor", ", line %1").arg(f.line) : QString());
    if (!f.entry.empty())
        return fromCp1252(f.entry);
    return QCoreApplication::translate("TMissionDoctor", "the archive");
}

// Just 1 takes the singular: 0 gives "0 errors", 1 gives "1 error".
QString counted(size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QCoreApplication::translate("TMissionDoctor", n == 1 ? one : many));
}

} // namespace

MissionDoctorWindow::MissionDoctorWindow(MainServices& services, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services)
{
    setObjectName(QStringLiteral("MissionDoctor"));
    setWindowTitle(tr("Check mission"));
    resize(640, 400);

    summaryLabel_ = new QLabel(this);
    summaryLabel_->setObjectName(QStringLiteral("SummaryLabel"));
    summaryLabel_->setWordWrap(true);

    findingList_ = new QTreeWidget(this);
    findingList_->setObjectName(QStringLiteral("FindingList"));
    findingList_->setHeaderLabels({tr("Severity"), tr("Where"), tr("Problem")});
    findingList_->setRootIsDecorated(false);
    // The problem text is wrapped, whole, in rows as tall as it needs (and in its tooltip).
    findingList_->setUniformRowHeights(false);
    findingList_->setWordWrap(true);
    findingList_->setTextElideMode(Qt::ElideNone);
    findingList_->header()->setStretchLastSection(true);
    findingList_->setColumnWidth(0, 90);
    findingList_->setColumnWidth(1, 130);

    adviceLabel_ = new QLabel(this);
    adviceLabel_->setObjectName(QStringLiteral("AdviceLabel"));
    adviceLabel_->setWordWrap(true);
    adviceLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    adviceLabel_->setMinimumHeight(3 * fontMetrics().height());
    adviceLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    recheckBtn_ = new QPushButton(tr("Check &again"), this);
    recheckBtn_->setObjectName(QStringLiteral("RecheckBtn"));
    helpBtn_ = new QPushButton(tr("&Help"), this);
    helpBtn_->setObjectName(QStringLiteral("HelpBtn"));
    closeBtn_ = new QPushButton(tr("Close"), this);
    closeBtn_->setObjectName(QStringLiteral("CloseBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recheckBtn_);
    buttons->addWidget(helpBtn_);
    buttons->addStretch(1);
    buttons->addWidget(closeBtn_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel_);
    layout->addWidget(findingList_, 1);
    layout->addWidget(adviceLabel_);
    layout->addLayout(buttons);

    connect(recheckBtn_, &QPushButton::clicked, this, &MissionDoctorWindow::checkArchive);
    connect(helpBtn_, &QPushButton::clicked, this, [this] { services_.showHelpTopic(HelpTopic); });
    connect(closeBtn_, &QPushButton::clicked, this, &QWidget::close);
    // Selection, not the current item: the list makes its first row current when it takes the
    // focus, and that must not move the main window's selection.
    connect(findingList_, &QTreeWidget::itemActivated, this, &MissionDoctorWindow::findingOpened);
    connect(findingList_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = findingList_->selectedItems();
        findingChosen(chosen.isEmpty() ? nullptr : chosen.front());
    });
}

void MissionDoctorWindow::checkArchive()
{
    show();
    raise();
    activateWindow();
    findingList_->clear();
    adviceLabel_->clear();
    findings_.clear();

    HogArchive& hog = services_.hog();
    if (!hog.isOpen() || services_.busy()) {
        summaryLabel_->setText(tr("No archive is open."));
        return;
    }
    // The archive's file name is a path of this system, not an entry name.
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileNamePart(hog.fileName())));
    std::optional<std::vector<Finding>> findings = checkMission(hog, Engine::Rebirth, installedGameData());
    if (!findings) {
        summaryLabel_->setText(tr("%1 could not be read.").arg(name));
        return;
    }
    findings_ = std::move(*findings);

    size_t errors = 0, notes = 0;
    for (const Finding& f : findings_) {
        errors += f.severity == Severity::Error;
        notes += f.severity == Severity::Note;
    }
    const size_t warnings = findings_.size() - errors - notes;
    if (findings_.empty())
        summaryLabel_->setText(tr("Nothing found in %1: the games should play the mission as it is.").arg(name));
    else if (notes == 0)
        summaryLabel_->setText(tr("%1 and %2 in %3. Choose one to see what to do.")
                                  .arg(counted(errors, QT_TRANSLATE_NOOP("TMissionDoctor", "error"), QT_TRANSLATE_NOOP("TMissionDoctor", "errors")), counted(warnings, QT_TRANSLATE_NOOP("TMissionDoctor", "warning"), QT_TRANSLATE_NOOP("TMissionDoctor", "warnings")), name));
    else
        summaryLabel_->setText(tr("%1, %2 and %3 in %4. Choose one to see what to do.")
                                  .arg(counted(errors, QT_TRANSLATE_NOOP("TMissionDoctor", "error"), QT_TRANSLATE_NOOP("TMissionDoctor", "errors")), counted(warnings, QT_TRANSLATE_NOOP("TMissionDoctor", "warning"), QT_TRANSLATE_NOOP("TMissionDoctor", "warnings")),
                                       counted(notes, QT_TRANSLATE_NOOP("TMissionDoctor", "note"), QT_TRANSLATE_NOOP("TMissionDoctor", "notes")), name));

    const QIcon errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    const QIcon noteIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    for (size_t i = 0; i < findings_.size(); ++i) {
        const Finding& f = findings_[i];
        const bool error = f.severity == Severity::Error;
        const bool note = f.severity == Severity::Note;
        auto* item = new QTreeWidgetItem(findingList_, {error ? tr("Error") : note ? tr("Note") : tr("Warning"),
                                                       whereOf(f), fromCp1252(f.message)});
        item->setIcon(0, error ? errorIcon : note ? noteIcon : warningIcon);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(2, fromCp1252(f.message));
    }
}

// Centres the window on its first showing only. Each check calls show(), and a window the user has
// moved and closed should reopen where it was.
void MissionDoctorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (placed_)
        return;
    placed_ = true;
    centreOver(*this, parentWidget());
}

// A plain QWidget lacks QDialog's Escape handling. Escape with a modifier, like other keys, goes
// to the base class.
void MissionDoctorWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MissionDoctorWindow::findingChosen(QTreeWidgetItem* item)
{
    if (!item) {
        adviceLabel_->clear();
        return;
    }
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || static_cast<size_t>(i) >= findings_.size())
        return;
    const Finding& f = findings_[static_cast<size_t>(i)];
    adviceLabel_->setText(fromCp1252(f.message) + tr("\nWhat to do: ") + fromCp1252(f.advice));
    if (!f.entry.empty())
        emit entryChosen(f.entry);
}

// Double-click (or Enter): a briefing's finding opens the editor at its line; any other
// finding on an entry brings the main window up with the entry selected.
void MissionDoctorWindow::findingOpened(QTreeWidgetItem* item)
{
    const int i = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (i < 0 || static_cast<size_t>(i) >= findings_.size())
        return;
    const Finding& f = findings_[static_cast<size_t>(i)];
    // The line is one of the file at fault, which for most briefing findings is the briefing
    // even when the entry at fault is a picture it names.
    if (extensionOf(f.file) == "TXB" && services_.hog().indexOf(f.file) != -1) {
        services_.editBriefingAt(f.file, f.line);
        return;
    }
    if (f.entry.empty())
        return;
    if (extensionOf(f.entry) == "TXB") {
        services_.editBriefingAt(f.entry, 0);
        return;
    }
    emit entryChosen(f.entry);
    if (QWidget* main = parentWidget()) {
        main->raise();
        main->activateWindow();
    }
}

} // namespace tarkun::gui
