/*
 * Shows an operation's progress, notices and questions on the main window. Status text and gauge
 * go straight to the widgets, while messages and questions go through dialogs_ with the window as
 * their parent. Changed widgets are painted when events run, so a long operation calls
 * ProcessEvents between its steps, and depth_ tells others that they are being called from inside
 * such a run.
 */
#include "gui/main/TMainFeedback.h"

#include <QEventLoop>

#include "gui/common/TDialogs.h"
#include "gui/common/TextCodec.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace tarkun::gui {

namespace {

// Messages mix entry names (Windows-1252) with paths of this system (UTF-8): a text that
// is valid UTF-8 is read as such, anything else as Windows-1252.
QString MessageText(const std::string& bytes)
{
    // Decoding puts a replacement character where bytes are not UTF-8: "caf\xE9" gets one and is
    // read again as Windows-1252. A text that already holds that character's own bytes EF BF BD
    // stays UTF-8.
    QString utf8 = QString::fromUtf8(bytes);
    if (!utf8.contains(QChar::ReplacementCharacter) || bytes.find("\xEF\xBF\xBD") != std::string::npos)
        return utf8;
    return FromCp1252(bytes);
}

} // namespace

TMainFeedback::TMainFeedback(TDialogs& dialogs, QWidget* window, QLabel* infoBar, QWidget* gaugePanel,
                             QProgressBar* gauge)
    : dialogs_(dialogs), window_(window), infoBar_(infoBar), gaugePanel_(gaugePanel), gauge_(gauge)
{
}

void TMainFeedback::SetStatus(const std::string& text)
{
    infoBar_->setText(MessageText(text));
}

void TMainFeedback::ShowGauge(bool visible)
{
    gaugePanel_->setVisible(visible);
}

void TMainFeedback::SetGaugeMax(int max)
{
    gauge_->setMaximum(max);
}

void TMainFeedback::SetGauge(int position)
{
    gauge_->setValue(position);
}

void TMainFeedback::ProcessEvents()
{
    // One frame of a 60 Hz screen.
    constexpr qint64 FrameNs = 16'000'000;
    // The timer is not valid before the first call, which therefore runs events at once.
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < FrameNs)
        return;
    // A counter, because a handler run here can come back into this method.
    ++depth_;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --depth_;
    sinceEvents_.start();
}

void TMainFeedback::Message(const std::string& text)
{
    dialogs_.Message(window_, MessageText(text));
}

void TMainFeedback::Error(const std::string& text)
{
    dialogs_.Error(window_, MessageText(text));
}

void TMainFeedback::Warning(const std::string& text)
{
    dialogs_.Warning(window_, MessageText(text));
}

bool TMainFeedback::AskYesNo(const std::string& text)
{
    return dialogs_.YesNo(window_, MessageText(text));
}

bool TMainFeedback::AskOkCancel(const std::string& text)
{
    return dialogs_.OkCancel(window_, MessageText(text));
}

std::string TMainFeedback::InputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& proposal)
{
    return ToCp1252(dialogs_.Input(window_, MessageText(caption), MessageText(prompt), FromCp1252(proposal)));
}

} // namespace tarkun::gui
