// A command of the window that meets another program's lock: the window's events go on
// while it waits, a busy indicator offers Cancel, and the command either waits its turn or,
// cancelled, reports the archive busy and changes nothing.

#include "MainWindowFixture.h"

#include "common/File.h"
#include "gui/main/LockWaitIndicator.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, ALockWaitKeepsTheWindowGoingAndCanBeCancelled)
{
    const std::string path = archive("w.hog", {{"A.TXT", "a"}, {"B.TXT", "b"}});
    start({QString::fromStdString(path)});
    const std::string before = readFile(path);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "waited for");
        const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        // A timer of the window's own keeps firing while the command waits.
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(20);
        bool indicatorSeen = false;
        QTimer::singleShot(gui::LockWaitIndicator::ShowAfterMs + 300, [&] {
            auto* indicator = form->findChild<QProgressDialog*>(QStringLiteral("LockWaitIndicator"));
            indicatorSeen = indicator && indicator->isVisible() &&
                            indicator->labelText().contains(QStringLiteral("Another program is changing w.hog"));
            EXPECT_TRUE(gui::LockWaitIndicator::isWaiting());
            if (cancel && indicator)
                indicator->findChild<QPushButton*>()->click();
            else
                ::close(held);
        });
        select({0});
        dialogs.messages.clear();
        form->commands().deleteSelected();
        tick.stop();
        EXPECT_TRUE(indicatorSeen);
        EXPECT_GT(ticks, 10);
        EXPECT_FALSE(gui::LockWaitIndicator::isWaiting());
        auto* indicator = form->findChild<QProgressDialog*>(QStringLiteral("LockWaitIndicator"));
        EXPECT_TRUE(indicator == nullptr || !indicator->isVisible());
        if (cancel) {
            ::close(held);
            EXPECT_EQ(readFile(path), before);
            ASSERT_FALSE(dialogs.messages.isEmpty());
            EXPECT_TRUE(dialogs.messages.back().contains(QStringLiteral("is being changed by another program")))
                << dialogs.messages.back().toStdString();
        } else {
            EXPECT_EQ(readFile(path), hogBytes({{"?.TXT", "a"}, {"B.TXT", "b"}}));
        }
    }
}

} // namespace
} // namespace tarkun::test
