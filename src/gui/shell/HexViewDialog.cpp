/*
 * Fills a dialog with one hex dump, which showFile points at a file and closing empties.
 */
#include "gui/shell/HexViewDialog.h"

#include "gui/shell/HexDumpView.h"

#include <QVBoxLayout>

namespace tarkun::gui {

HexViewDialog::HexViewDialog(QWidget* parent) : QDialog(parent), hexDump1_(new HexDumpView(this))
{
    setObjectName(QStringLiteral("THexForm"));
    setWindowTitle(tr("Hex View"));
    hexDump1_->setObjectName(QStringLiteral("HexDump1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hexDump1_);
    resize(741, 451);
}

bool HexViewDialog::showFile(const QString& path)
{
    return hexDump1_->setFileName(path);
}

void HexViewDialog::done(int r)
{
    // Accept and reject both end in done, so the dump is emptied whichever way the dialog is
    // dismissed.
    hexDump1_->clear();
    QDialog::done(r);
}

} // namespace tarkun::gui
