/*
 * Wraps one hex dump in a dialog without margins; ShowFile loads it and done empties it.
 */
#include "gui/shell/THexForm.h"

#include "gui/shell/THexDump.h"

#include <QVBoxLayout>

namespace tarkun::gui {

THexForm::THexForm(QWidget* parent) : QDialog(parent), hexDump1_(new THexDump(this))
{
    setObjectName(QStringLiteral("THexForm"));
    setWindowTitle(tr("Hex View"));
    hexDump1_->setObjectName(QStringLiteral("HexDump1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hexDump1_);
    resize(741, 451);
}

bool THexForm::ShowFile(const QString& path)
{
    return hexDump1_->SetFileName(path);
}

void THexForm::done(int r)
{
    // Placed in done because accepting and rejecting both pass through it, so neither way leaves
    // the dump filled.
    hexDump1_->Clear();
    QDialog::done(r);
}

} // namespace tarkun::gui
