// The main window's feedback: a long operation that reports every step gets its status line
// painted at most once a frame, and the last text set is the one painted in the end.
#include "MainWindowFixture.h"

#include <QElapsedTimer>
#include <QPaintEvent>

namespace tarkun::test {
namespace {

// Records the label's text at each of its paints.
class PaintLog : public QObject {
public:
    std::vector<QString> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back(static_cast<QLabel*>(watched)->text());
        return false;
    }
};

TEST_F(MainWindowTest, StepByStepStatusIsPaintedAtScreenRateEndingWithTheLastText)
{
    start();
    QLabel* bar = form->infoBar();
    PaintLog log;
    bar->installEventFilter(&log);
    Feedback& fb = form->feedback();
    QTest::qWait(40); // the window's first paints are over
    log.painted.clear();

    QElapsedTimer timer;
    timer.start();
    constexpr int Steps = 400;
    for (int k = 0; k < Steps; ++k) {
        fb.setStatus("Re-Writing E" + std::to_string(k) + ".TXT, " + std::to_string(k) + "/" + std::to_string(Steps));
        fb.processEvents();
        // Each text is the status line's at once, painted or not.
        ASSERT_EQ(bar->text().toStdString(),
                  "Re-Writing E" + std::to_string(k) + ".TXT, " + std::to_string(k) + "/" + std::to_string(Steps));
    }
    const qint64 ms = timer.elapsed();
    // At most one paint a frame (16 ms), and one more for the first step.
    EXPECT_LE(static_cast<qint64>(log.painted.size()), ms / 16 + 2) << ms << " ms";

    // The event loop paints the last text.
    QTest::qWait(40);
    ASSERT_FALSE(log.painted.empty());
    EXPECT_EQ(log.painted.back().toStdString(), "Re-Writing E399.TXT, 399/400");
    bar->removeEventFilter(&log);
}

} // namespace
} // namespace tarkun::test
