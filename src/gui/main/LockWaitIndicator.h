#pragma once
// While a command waits for another program's lock on an archive, the window goes on: its
// events run, and after a moment a busy indicator says what is awaited and offers Cancel,
// which gives the wait up (the command then reports the archive busy, having done nothing).

#include <QObject>
#include <QPointer>
#include <string>

class QProgressDialog;
class QWidget;

namespace tarkun::gui {

class LockWaitIndicator : public QObject {
    Q_OBJECT
public:
    // Takes the file layer's wait hook for as long as it lives.
    explicit LockWaitIndicator(QWidget* window);
    ~LockWaitIndicator() override;

    // True while some command waits for a lock: no other work on the archive may start.
    static bool isWaiting();
    // The indicator while it is shown; nothing otherwise.
    QProgressDialog* indicator() const;
    // How long a wait runs before the indicator shows.
    static constexpr int ShowAfterMs = 300;

private:
    bool waitStep(const std::string& path, int waitedMs);
    QPointer<QWidget> window_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

} // namespace tarkun::gui
