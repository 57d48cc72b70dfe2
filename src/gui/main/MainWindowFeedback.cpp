#include "gui/main/MainWindowFeedback.h"

#include <QEventLoop>

#include "gui/common/Dialogs.h"
#include "gui/common/TextCodec.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace tarkun::gui {

namespace {

// Messages mix entry names (Windows-1252) with paths of this system (UTF-8): a text that
// is valid UTF-8 is read as such, anything else as Windows-1252.
QString messageText(const std::string& bytes)
{
    QString utf8 = QString::fromUtf8(bytes);
    // Decoding puts U+FFFD in place of invalid bytes, so a lone E9 falls through to Windows-1252;
    // EF BF BD in the input is a genuine U+FFFD and stays UTF-8.
    if (!utf8.contains(QChar::ReplacementCharacter) || bytes.find("\xEF\xBF\xBD") != std::string::npos)
        return utf8;
    return fromCp1252(bytes);
}

} // namespace

MainWindowFeedback::MainWindowFeedback(Dialogs& dialogs, QWidget* window, QLabel* infoBar, QWidget* gaugePanel,
                             QProgressBar* gauge)
    : dialogs_(dialogs), window_(window), infoBar_(infoBar), gaugePanel_(gaugePanel), gauge_(gauge)
{
}

void MainWindowFeedback::setStatus(const std::string& text)
{
    infoBar_->setText(messageText(text));
}

void MainWindowFeedback::showGauge(bool visible)
{
    gaugePanel_->setVisible(visible);
}

void MainWindowFeedback::setGaugeMax(int max)
{
    gauge_->setMaximum(max);
}

void MainWindowFeedback::setGauge(int position)
{
    // QProgressBar ignores values outside its range, so set the maximum first.
    gauge_->setValue(position);
}

void MainWindowFeedback::processEvents()
{
    // One frame of a 60 Hz screen.
    constexpr qint64 FrameNs = 16'000'000;
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < FrameNs)
        return;
    // Handlers run below can call back into here; depth_ counts the nesting.
    ++depth_;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --depth_;
    // Restarted after the handlers, so their own running time does not use up the 16 ms gap.
    sinceEvents_.start();
}

void MainWindowFeedback::message(const std::string& text)
{
    boxes().message(window_, messageText(text));
}

void MainWindowFeedback::error(const std::string& text)
{
    boxes().error(window_, messageText(text));
}

void MainWindowFeedback::warning(const std::string& text)
{
    boxes().warning(window_, messageText(text));
}

bool MainWindowFeedback::askYesNo(const std::string& text)
{
    return boxes().yesNo(window_, messageText(text));
}

bool MainWindowFeedback::askOkCancel(const std::string& text)
{
    return boxes().okCancel(window_, messageText(text));
}

std::string MainWindowFeedback::inputBox(const std::string& caption, const std::string& prompt,
                                    const std::string& proposal)
{
    return toCp1252(boxes().input(window_, messageText(caption), messageText(prompt), fromCp1252(proposal)));
}

} // namespace tarkun::gui
