/*
 * Builds a wizard's widgets as children of the dialog, nests their layouts and then freezes the
 * dialog's size. It connects no signals: the returned button pointers are for the caller to wire
 * up, and the dialog keeps ownership of the buttons.
 */
#include "gui/common/WizardFrame.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarkun::gui {

WizardButtons buildWizardFrame(QDialog& dialog, const QPixmap& banner, QSize bannerSize, QStackedWidget* pages,
                                const char* helpName, QSize designSize)
{
    auto* picture = new QLabel(&dialog);
    picture->setObjectName(QStringLiteral("Banner"));
    picture->setPixmap(banner);
    picture->setFixedSize(bannerSize);
    auto* panel = new QFrame(&dialog);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(picture);
    // Taken after the picture is in the layout, because the hint comes from the banner's fixed
    // size plus margins and frame.
    panel->setFixedSize(panel->sizeHint());

    auto* line = new QFrame(&dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto button = [&dialog](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, &dialog);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a page's
        // field could then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    WizardButtons out;
    out.help = button(helpName, QCoreApplication::translate("WizardFrame", "Help..."));
    out.back = button("BackBtn", QCoreApplication::translate("WizardFrame", "< Back"));
    out.next = button("NextBtn", QCoreApplication::translate("WizardFrame", "Next >"));
    out.cancel = button("CancelBtn", QCoreApplication::translate("WizardFrame", "Cancel"));
    out.finish = button("FinishBtn", QCoreApplication::translate("WizardFrame", "Finish..."));

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(panel, 0, Qt::AlignTop);
    top->addWidget(pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(out.help);
    buttons->addStretch(1);
    buttons->addWidget(out.back);
    buttons->addWidget(out.next);
    buttons->addSpacing(6);
    buttons->addWidget(out.cancel);
    buttons->addWidget(out.finish);
    // The main layout belongs to the dialog; adding the two rows to it also makes their widgets,
    // pages included, children of the dialog.
    auto* main = new QVBoxLayout(&dialog);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    main->addLayout(top, 1);
    main->addWidget(line);
    main->addLayout(buttons);

    // Width and height are compared separately: a 500x350 design with a 520x340 minimum gives
    // 520x350. The layouts must be complete by now, or the minimum would come out too small.
    dialog.setFixedSize(dialog.minimumSizeHint().expandedTo(designSize));
    return out;
}

} // namespace tarkun::gui
