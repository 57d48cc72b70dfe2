#include "gui/main/LockWaitIndicator.h"

#include "common/File.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace tarkun::gui {

namespace {
bool waiting = false;
LockWaitIndicator* current = nullptr;
} // namespace

LockWaitIndicator::LockWaitIndicator(QWidget* window) : QObject(window), window_(window)
{
    current = this;
    setLockWaitHook([this](const std::string& path, bool, int waitedMs) { return waitStep(path, waitedMs); });
}

LockWaitIndicator::~LockWaitIndicator()
{
    if (current == this) {
        setLockWaitHook({});
        current = nullptr;
        waiting = false;
    }
    delete dialog_;
}

bool LockWaitIndicator::isWaiting()
{
    return waiting;
}

QProgressDialog* LockWaitIndicator::indicator() const
{
    return dialog_ && dialog_->isVisible() ? dialog_.data() : nullptr;
}

bool LockWaitIndicator::waitStep(const std::string& path, int waitedMs)
{
    if (waitedMs < 0) {
        // The wait is over, one way or the other.
        waiting = false;
        cancelled_ = false;
        if (dialog_)
            dialog_->hide();
        return true;
    }
    waiting = true;
    if (waitedMs < ShowAfterMs && !indicator()) {
        // A short wait: paints and timers go on, nothing to click yet.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return !cancelled_;
    }
    if (!dialog_) {
        dialog_ = new QProgressDialog(window_);
        dialog_->setObjectName(QStringLiteral("LockWaitIndicator"));
        dialog_->setWindowTitle(tr("Waiting"));
        dialog_->setCancelButtonText(tr("Cancel"));
        dialog_->setRange(0, 0); // busy: how long the other program takes is not known
        dialog_->setMinimumDuration(0);
        dialog_->setAutoReset(false);
        dialog_->setAutoClose(false);
        // Only Cancel takes input: no other command may start on the archive meanwhile.
        dialog_->setWindowModality(Qt::ApplicationModal);
        connect(dialog_, &QProgressDialog::canceled, this, [this] { cancelled_ = true; });
    }
    if (!dialog_->isVisible()) {
        const QString name = QFileInfo(QString::fromStdString(path)).fileName();
        dialog_->setLabelText(tr("Another program is changing %1.\nWaiting until it has finished...").arg(name));
        dialog_->show();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 15);
    return !cancelled_;
}

} // namespace tarkun::gui
