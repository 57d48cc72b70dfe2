#include "gui/shell/TAboutBox.h"
#include "gui/shell/TSplashForm.h"

#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tarkun::gui {
namespace {

TEST(Splash, WaitsForTheMainWindowThenShowsLoadsSlidesAndGoes)
{
    test::ShellApp();
    QWidget mainWindow;
    QPointer<TSplashForm> splash = new TSplashForm;
    EXPECT_EQ(splash->size(), QSize(317, 197));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->Caption()->text(), QStringLiteral("Version 2.0.0  "));

    int loads = 0;
    QSignalSpy finished(splash.data(), &TSplashForm::Finished);
    splash->Start(&mainWindow, [&] {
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
    EXPECT_FALSE(splash->Caption()->isVisible()) << "the caption comes after a second";
    QTRY_VERIFY_WITH_TIMEOUT(splash->Caption()->isVisible(), 1500);
    EXPECT_GE(clock.elapsed(), 900);

    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->Sliding(), 2000);
    EXPECT_GE(clock.elapsed(), 1900);
    const int x = splash->Caption()->x();
    QTest::qWait(100);
    EXPECT_GT(splash->Caption()->x(), x) << "slides to the right";

    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 3000);
    EXPECT_GE(clock.elapsed(), 3900) << "closes at the first closing tick after the slide";
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(loads, 1);
}

TEST(Splash, MainWindowGoneBeforeShowingDeletesTheSplash)
{
    test::ShellApp();
    auto* mainWindow = new QWidget;
    QPointer<TSplashForm> splash = new TSplashForm;
    bool loaded = false;
    splash->Start(mainWindow, [&] { loaded = true; });
    delete mainWindow;
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 500);
    EXPECT_FALSE(loaded);
}

TEST(Splash, LeavesWhenTheMainWindowCloses)
{
    test::ShellApp();
    QWidget mainWindow;
    mainWindow.show();
    QPointer<TSplashForm> splash = new TSplashForm;
    EXPECT_FALSE(splash->testAttribute(Qt::WA_QuitOnClose));
    splash->Start(&mainWindow);
    QTRY_VERIFY_WITH_TIMEOUT(splash && splash->isVisible(), 500);
    mainWindow.close();
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 2500);
}

TEST(AboutBox, ShowsNameVersionAndOkWithoutBlocking)
{
    test::ShellApp();
    QWidget mainWindow;
    TAboutBox about(&mainWindow, QStringLiteral("1.2.3"));
    about.ShowModeless();
    EXPECT_TRUE(about.isVisible());
    EXPECT_FALSE(about.isModal());
    EXPECT_EQ(about.VersionText(), QStringLiteral("Version 1.2.3"));
    auto* name = about.findChild<QLabel*>(QStringLiteral("ProductName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Tarkun"));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("OKButton"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    ok->click();
    EXPECT_FALSE(about.isVisible());
    about.ShowModeless();
    EXPECT_TRUE(about.isVisible()) << "can be shown again";
}

} // namespace
} // namespace tarkun::gui
