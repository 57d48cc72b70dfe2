#include "gui/play/ReleaseDialog.h"

#include "common/File.h"
#include "gui/common/Dialogs.h"
#include "gui/common/MainServices.h"
#include "gui/common/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarkun::gui {

ReleaseDialog::ReleaseDialog(MainServices& services, std::unique_ptr<ReleasePlan> plan, const QString& zipPath,
                             QWidget* parent)
    : QDialog(parent), services_(services), plan_(std::move(plan))
{
    setObjectName(QStringLiteral("ReleaseDialog"));
    setWindowTitle(tr("Release mission"));
    const std::vector<ZipMember> members = plan_->members(plan_->readme);
    QStringList lines;
    for (const ZipMember& m : members) {
        const qint64 size = m.path.empty() ? static_cast<qint64>(m.bytes.size())
                                           : QFileInfo(QString::fromStdString(m.path)).size();
        // Members are named as the files on disk are.
        lines << tr("%1 (%2 bytes)").arg(QFile::decodeName(m.name.c_str())).arg(size);
    }
    size_t warnings = plan_->findings.size();
    summaryLabel_ = new QLabel(
        tr("The zip holds, for players to unzip into the game's missions folder: %1. The archive is re-written "
           "compactly; the one you edit is left as it is.")
                .arg(lines.join(QStringLiteral(", "))) +
            QLatin1Char(' ') +
            (warnings == 0 ? tr("The mission doctor found nothing to warn about.")
                           : tr("The mission doctor has %n warning(s) (Tools > Check mission lists them).", nullptr,
                                static_cast<int>(warnings))),
        this);
    summaryLabel_->setObjectName(QStringLiteral("SummaryLabel"));
    summaryLabel_->setWordWrap(true);
    zipEdit_ = new QLineEdit(zipPath, this);
    zipEdit_->setObjectName(QStringLiteral("ZipEdit"));
    browseBtn_ = new QPushButton(tr("&Browse..."), this);
    readmeEdit_ = new QPlainTextEdit(this);
    readmeEdit_->setObjectName(QStringLiteral("ReadmeEdit"));
    QString readme = fromCp1252(plan_->readme);
    readme.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    readmeEdit_->setPlainText(readme);
    readmeEdit_->setFont(QFont(QStringLiteral("monospace")));
    writeBtn_ = new QPushButton(tr("&Write zip"), this);
    writeBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(tr("Cancel"), this);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Zip:"), this));
    row->addWidget(zipEdit_, 1);
    row->addWidget(browseBtn_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(writeBtn_);
    buttons->addWidget(cancelBtn_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summaryLabel_);
    layout->addLayout(row);
    layout->addWidget(new QLabel(tr("Readme (%1 in the zip; edit it as you like):").arg(QFile::decodeName(members[2].name.c_str())), this));
    layout->addWidget(readmeEdit_, 1);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(browseBtn_, &QPushButton::clicked, this, [this] {
        if (auto c = services_.dialogs().saveFile(this, tr("Release mission"), QFileInfo(zipEdit_->text()).path(),
                                                  QFileInfo(zipEdit_->text()).fileName(),
                                                  {tr("Zip files (*.zip *.ZIP)")}))
            zipEdit_->setText(c->path);
    });
    connect(writeBtn_, &QPushButton::clicked, this, &ReleaseDialog::writeZip);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);
}

void ReleaseDialog::writeZip()
{
    const QString path = zipEdit_->text();
    if (path.isEmpty())
        return;
    if (resolvedPath(QFile::encodeName(path).toStdString()) == resolvedPath(services_.hog().fileName())) {
        services_.dialogs().error(this, tr("%1 is the archive itself: the zip is not written over it.").arg(path));
        return;
    }
    if (QFileInfo::exists(path) && !services_.dialogs().yesNo(this, tr("%1 exists. Replace it?").arg(path)))
        return;
    QString text = readmeEdit_->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    if (!text.endsWith(QStringLiteral("\r\n")))
        text += QStringLiteral("\r\n");
    try {
        writeReleaseZip(QFile::encodeName(path).toStdString(), plan_->members(toCp1252(text)));
    } catch (const FileError& e) {
        services_.dialogs().error(this, QString::fromStdString(e.what()));
        return;
    }
    services_.dialogs().message(this, tr("Wrote %1.").arg(path));
    accept();
}

} // namespace tarkun::gui
