/*
 * Builds a small fixed-size box from the application icon, the program name and a version line,
 * and shows it without blocking its caller.
 */
#include "gui/shell/TAboutBox.h"

#include "gui/shell/TIconLibrary.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarkun::gui {

TAboutBox::TAboutBox(QWidget* parent, const QString& version) : QDialog(parent), version_(new QLabel)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(tr("About Tarkun"));
    setModal(false);

    auto* picture = new QLabel;
    picture->setPixmap(TIconLibrary::AppIcon().pixmap(64, 64));
    auto* name = new QLabel(tr("Tarkun"));
    name->setObjectName(QStringLiteral("ProductName"));
    QFont f = name->font();
    // A 10 point default font gives an 18 point name.
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    name->setFont(f);
    // With neither an argument nor an application version, the line stays empty instead of reading
    // "Version " with nothing after it.
    const QString v = version.isEmpty() ? QCoreApplication::applicationVersion() : version;
    version_->setObjectName(QStringLiteral("Version"));
    version_->setText(v.isEmpty() ? QString() : tr("Version ") + v);
    auto* what = new QLabel(tr("HOG archive tool for level designers"));

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version_);
    text->addWidget(what);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    // The labels were made without a parent; nesting their layout here makes them children of the
    // dialog, which then owns them.
    layout->addLayout(top);
    layout->addWidget(buttons);
    // Ties the window to the size its contents need, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::ShowModeless()
{
    show();
    // show does nothing for a box already open, so these two calls bring it back to the front.
    raise();
    activateWindow();
}

QString TAboutBox::VersionText() const
{
    return version_->text();
}

} // namespace tarkun::gui
