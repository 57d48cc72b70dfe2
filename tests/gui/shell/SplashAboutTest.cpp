#include "gui/shell/AboutDialog.h"
#include "gui/shell/SplashScreen.h"

#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tarkun::gui {
namespace {

TEST(Splash, WaitsForTheMainWindowThenShowsLoadsSlidesAndGoes)
{
    test::shellApp();
    QWidget mainWindow;
    QPointer<SplashScreen> splash = new SplashScreen;
    EXPECT_EQ(splash->size(), QSize(317, 197));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->caption()->text(), QStringLiteral("Version 2.0.0  "));

    int loads = 0;
    QSignalSpy finished(splash.data(), &SplashScreen::finished);
    splash->start(&mainWindow, [&] {
        ++loads;
        EXPECT_TRUE(splash->isVisible()) << "loading runs while the splash shows";
    });
    QTest::qWait(60);
    EXPECT_FALSE(splash->isVisible()) << "waits until the main window is visible";
    EXPECT_EQ(loads, 0);

    QElapsedTimer clock;
    mainWindow.show();
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->isVisible(), 500);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(splash->caption()->isVisible()) << "the caption comes after a second";
    QTRY_VERIFY_WITH_TIMEOUT(splash->caption()->isVisible(), 1500);
    EXPECT_GE(clock.elapsed(), 900);

    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->sliding(), 2000);
    const qint64 slideStart = clock.elapsed();
    EXPECT_GE(slideStart, 1900);
    const int x = splash->caption()->x();
    QTest::qWait(100);
    EXPECT_GT(splash->caption()->x(), x) << "slides to the right";

    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
    EXPECT_LT(clock.elapsed(), slideStart + SplashScreen::CloseSplashInterval)
        << "closes when the slide ends, not at a further closing tick";
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(loads, 1);
}

TEST(Splash, MainWindowGoneBeforeShowingDeletesTheSplash)
{
    test::shellApp();
    auto* mainWindow = new QWidget;
    QPointer<SplashScreen> splash = new SplashScreen;
    bool loaded = false;
    splash->start(mainWindow, [&] { loaded = true; });
    delete mainWindow;
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 500);
    EXPECT_FALSE(loaded);
}

TEST(Splash, LeavesWhenTheMainWindowCloses)
{
    test::shellApp();
    QWidget mainWindow;
    mainWindow.show();
    QPointer<SplashScreen> splash = new SplashScreen;
    EXPECT_FALSE(splash->testAttribute(Qt::WA_QuitOnClose));
    splash->start(&mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->isVisible(), 500);
    mainWindow.close();
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 2500);
}

TEST(AboutBox, ShowsNameVersionAndOkWithoutBlocking)
{
    test::shellApp();
    QWidget mainWindow;
    AboutDialog about(&mainWindow, QStringLiteral("1.2.3"));
    about.showModeless();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.versionText(), QStringLiteral("Version 1.2.3"));
    auto* name = about.findChild<QLabel*>(QStringLiteral("ProductName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Tarkun"));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    ok->click();
    EXPECT_FALSE(about.isVisible());
    about.showModeless();
    EXPECT_TRUE(about.isVisible()) << "can be shown again";
}

TEST(AboutBox, SpareOkButtonsDroppedOnTheBinAreRecycled)
{
    test::shellApp();
    AboutDialog about;
    about.showModeless();
    ASSERT_EQ(about.sparesLeft(), AboutDialog::SpareCount);
    const QString start = about.gameText();
    const auto drop = [&](const QByteArray& format, const QByteArray& name) {
        QMimeData data;
        data.setData(QString::fromLatin1(format), name);
        QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(about.bin(), &enter);
        EXPECT_EQ(enter.isAccepted(), format == AboutDialog::SpareMime);
        QDropEvent dropped(QPointF(10, 10), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(about.bin(), &dropped);
        return dropped.isAccepted();
    };
    // Other data, an unknown button and the real OK button are not taken.
    EXPECT_FALSE(drop("text/plain", "SpareOK1"));
    EXPECT_FALSE(drop(AboutDialog::SpareMime, "OKButton"));
    EXPECT_TRUE(drop(AboutDialog::SpareMime, "SpareOK2"));
    EXPECT_FALSE(drop(AboutDialog::SpareMime, "SpareOK2")) << "already in the bin";
    EXPECT_EQ(about.sparesLeft(), AboutDialog::SpareCount - 1);
    EXPECT_TRUE(about.spares()[1]->isHidden());
    EXPECT_NE(about.gameText(), start);
    for (const char* name : {"SpareOK1", "SpareOK3", "SpareOK4"})
        EXPECT_TRUE(drop(AboutDialog::SpareMime, name));
    EXPECT_EQ(about.sparesLeft(), 0);
    EXPECT_EQ(about.bin()->count(), AboutDialog::SpareCount);
    EXPECT_TRUE(about.gameText().startsWith(QStringLiteral("All tidy")));
    // The real OK button still closes; the next showing starts a new game.
    about.findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    about.showModeless();
    EXPECT_EQ(about.sparesLeft(), AboutDialog::SpareCount);
    EXPECT_EQ(about.gameText(), start);
}

} // namespace
} // namespace tarkun::gui
