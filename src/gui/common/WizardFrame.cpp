#include "gui/common/WizardFrame.h"

#include "gui/common/Dialogs.h"
#include "gui/common/Placement.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tarkun::gui {

namespace {

// At each show: where the wizard with its frame is wider than the screen (a large scale factor
// on a small screen), the banner picture goes, so that the pages and the buttons stay on it.
class WizardFit : public QObject {
public:
    WizardFit(QDialog& dialog, QWidget* banner, QSize designSize)
        : QObject(&dialog), dialog_(dialog), banner_(banner), designSize_(designSize)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &dialog_ && event->type() == QEvent::Show)
            fit();
        return false;
    }

    void fit()
    {
        const QScreen* screen = dialog_.screen();
        if (!screen)
            return;
        const QMargins frame = frameMargins(dialog_);
        const int room = screen->availableGeometry().width() - frame.left() - frame.right();
        banner_->show();
        dialog_.layout()->activate();
        QSize size = dialog_.minimumSizeHint().expandedTo(designSize_);
        if (size.width() > room) {
            banner_->hide();
            dialog_.layout()->activate();
            size = dialog_.minimumSizeHint().expandedTo(QSize(std::min(designSize_.width(), room), designSize_.height()));
        }
        dialog_.setFixedSize(size);
    }

private:
    QDialog& dialog_;
    QWidget* banner_;
    QSize designSize_;
};

} // namespace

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
    panel->setFixedSize(panel->sizeHint());

    auto* line = new QFrame(&dialog);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto button = [&dialog](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, &dialog);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    WizardButtons out;
    out.help = button(helpName, QCoreApplication::translate("WizardFrame", "&Help..."));
    out.back = button("BackBtn", QCoreApplication::translate("WizardFrame", "< &Back"));
    out.next = button("NextBtn", QCoreApplication::translate("WizardFrame", "&Next >"));
    out.cancel = button("CancelBtn", QCoreApplication::translate("WizardFrame", "Cancel"));
    out.finish = button("FinishBtn", QCoreApplication::translate("WizardFrame", "&Finish..."));
    out.typing = new WizardTyping(dialog, {out.help, out.back, out.next, out.cancel, out.finish}, out.next, out.finish);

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
    auto* main = new QVBoxLayout(&dialog);
    main->setContentsMargins(8, 8, 8, 8);
    main->setSpacing(6);
    main->addLayout(top, 1);
    main->addWidget(line);
    main->addLayout(buttons);

    dialog.setFixedSize(dialog.minimumSizeHint().expandedTo(designSize));
    new WizardFit(dialog, panel, designSize);
    return out;
}

WizardTyping::WizardTyping(QDialog& dialog, QList<QPushButton*> frameButtons, QPushButton* next,
                           QPushButton* finish)
    : QObject(&dialog), dialog_(dialog), next_(next), finish_(finish), frameButtons_(std::move(frameButtons))
{
    dialog.installEventFilter(this);
    watchControls();
}

void WizardTyping::start()
{
    typed_ = false;
    watchControls();
}

void WizardTyping::watchControls()
{
    // Windows of their own inside the wizard (a picker it opens) are not its answers.
    const auto ownControl = [this](QWidget* w) { return w->window() == &dialog_; };
    for (QLineEdit* e : dialog_.findChildren<QLineEdit*>())
        if (ownControl(e))
            connect(e, &QLineEdit::textEdited, this, &WizardTyping::markTyped, Qt::UniqueConnection);
    // Check boxes, radios and the pages' own buttons (moving a level, linking a secret one).
    for (QAbstractButton* b : dialog_.findChildren<QAbstractButton*>())
        if (ownControl(b) && !frameButtons_.contains(qobject_cast<QPushButton*>(b)))
            connect(b, &QAbstractButton::clicked, this, &WizardTyping::markTyped, Qt::UniqueConnection);
    for (QComboBox* c : dialog_.findChildren<QComboBox*>())
        if (ownControl(c))
            connect(c, &QComboBox::activated, this, &WizardTyping::markTyped, Qt::UniqueConnection);
    // Texts and numbers are filled by the program too: only the user's keys count. Installing
    // a filter twice keeps one.
    for (QWidget* w : dialog_.findChildren<QWidget*>())
        if (ownControl(w) && (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                              qobject_cast<QAbstractSpinBox*>(w)))
            w->installEventFilter(this);
}

bool WizardTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &dialog_) {
        if (event->type() == QEvent::Show)
            start();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                for (QPushButton* b : {next_, finish_})
                    if (b && !b->isHidden() && b->isEnabled()) {
                        b->click();
                        return true;
                    }
                return true;
            }
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace ||
            key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            typed_ = true;
    }
    return false;
}

bool mayLeaveWizard(QDialog& dialog, Dialogs& dialogs, const WizardTyping& typing)
{
    if (!typing.typed())
        return true;
    return dialogs.yesNo(&dialog, QCoreApplication::translate(
                                      "WizardFrame", "Leave the wizard? What you typed in it is lost."));
}

} // namespace tarkun::gui
