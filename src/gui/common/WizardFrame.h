#pragma once
// The frame the wizards share: a sunken banner picture on the left, the pages on the right,
// a rule, and the button row Help / < Back / Next > / Cancel / Finish.

#include <QPixmap>
#include <QSize>

class QDialog;
class QPushButton;
class QStackedWidget;

namespace tarkun::gui {

struct WizardButtons {
    QPushButton* help = nullptr;
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* finish = nullptr;
};

// Lays out the wizard in dialog around pages; helpName is the Help button's object name.
// The dialog gets one fixed size: designSize, or the content's minimum where fonts ask more.
WizardButtons buildWizardFrame(QDialog& dialog, const QPixmap& banner, QSize bannerSize, QStackedWidget* pages,
                                const char* helpName, QSize designSize);

} // namespace tarkun::gui
