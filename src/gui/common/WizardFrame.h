#pragma once
// The frame the wizards share: a sunken banner picture on the left, the pages on the right,
// a rule, and the button row Help / < Back / Next > / Cancel / Finish.

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

class QDialog;
class QPushButton;
class QStackedWidget;

namespace tarkun::gui {

class Dialogs;

// Whether the user has typed or chosen anything in a wizard since it was last shown, and
// the wizard's keys: Enter presses Next (Finish on the last page). Every control of the
// dialog's own pages counts, the frame's buttons not; controls made later are found again at
// each start and show.
class WizardTyping : public QObject {
    Q_OBJECT
public:
    WizardTyping(QDialog& dialog, QList<QPushButton*> frameButtons, QPushButton* next, QPushButton* finish);
    bool typed() const { return typed_; }
    void setTyped(bool typed) { typed_ = typed; }
    // A new run: nothing typed yet, and every control the dialog holds now is watched.
    void start();
    void watchControls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    QPushButton* next_;
    QPushButton* finish_;
    QList<QPushButton*> frameButtons_;
    bool typed_ = false;

    void markTyped() { typed_ = true; }
};

// Before a wizard closes without finishing: true when nothing was typed or the user agrees
// to lose it.
bool mayLeaveWizard(QDialog& dialog, Dialogs& dialogs, const WizardTyping& typing);

struct WizardButtons {
    QPushButton* help = nullptr;
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* finish = nullptr;
    WizardTyping* typing = nullptr;
};

// Lays out the wizard in dialog around pages; helpName is the Help button's object name.
// The dialog gets one fixed size: designSize, or the content's minimum where fonts ask more.
WizardButtons buildWizardFrame(QDialog& dialog, const QPixmap& banner, QSize bannerSize, QStackedWidget* pages,
                                const char* helpName, QSize designSize);

} // namespace tarkun::gui
