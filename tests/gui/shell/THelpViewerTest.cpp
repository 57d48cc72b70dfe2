#include "gui/shell/THelpViewer.h"

#include "ShellTestApp.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>

namespace tarkun::gui {
namespace {

QStringList VisibleTitles(const THelpViewer& help)
{
    QStringList out;
    for (int i = 0; i < help.TopicList()->count(); ++i)
        if (!help.TopicList()->item(i)->isHidden())
            out << help.TopicList()->item(i)->text();
    return out;
}

TEST(HelpViewer, EveryTopicHasARealPageAndEveryLinkLeadsSomewhere)
{
    test::ShellApp();
    const QList<int> topics = THelpViewer::Topics();
    for (int required : {100, 3000, 4000, 5000})
        EXPECT_TRUE(topics.contains(required)) << required;
    THelpViewer help;
    for (int topic : topics) {
        help.ShowTopic(topic);
        EXPECT_EQ(help.CurrentTopic(), topic);
        const QString text = help.Browser()->toPlainText();
        EXPECT_TRUE(text.contains(THelpViewer::TopicTitle(topic))) << topic;
        EXPECT_GT(text.size(), 200) << "topic " << topic << " says something";

        const QString html = help.Browser()->source().toString();
        QFile page(QStringLiteral(":/tarkun/help/") + help.Browser()->source().fileName());
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << html.toStdString();
        const QString source = QString::fromUtf8(page.readAll());
        QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (auto m = link.globalMatch(source); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/tarkun/help/") + target))
                << "topic " << topic << " links to " << target.toStdString();
        }
    }
}

TEST(HelpViewer, TopicsLinksAndUnknownNumbers)
{
    test::ShellApp();
    THelpViewer help;
    help.ShowTopic(THelpViewer::ContentsTopic);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("The hex view")));
    help.Browser()->setSource(QUrl(QStringLiteral("hexview.html")));
    EXPECT_EQ(help.CurrentTitle(), QStringLiteral("The hex view")) << "following a link updates the topic";
    help.Browser()->backward();
    EXPECT_EQ(help.CurrentTopic(), 100);

    help.ShowTopic(12345);
    EXPECT_EQ(help.CurrentTopic(), 100);
    help.ShowTopic(4000);
    EXPECT_TRUE(help.Browser()->toPlainText().contains(QStringLiteral("Mission Wizard")));

    help.Quit();
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpViewer, TopicFinderFiltersTitlesAndText)
{
    test::ShellApp();
    THelpViewer help;
    help.ShowIndex();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.CurrentTopic(), 100);
    EXPECT_EQ(VisibleTitles(help).size(), THelpViewer::Topics().size());
    // No title is clipped.
    EXPECT_GE(help.TopicList()->viewport()->width(), help.TopicList()->sizeHintForColumn(0));

    QTest::keyClicks(help.FilterBox(), QStringLiteral("hex"));
    QStringList hits = VisibleTitles(help);
    EXPECT_TRUE(hits.contains(QStringLiteral("The hex view")));
    EXPECT_FALSE(hits.contains(QStringLiteral("The Mission Wizard")));
    ASSERT_GT(hits.size(), 1) << "other pages mention it too";
    EXPECT_EQ(hits.front(), QStringLiteral("The hex view")) << "a title match comes first";
    QTest::keyClick(help.FilterBox(), Qt::Key_Return);
    EXPECT_EQ(help.CurrentTitle(), QStringLiteral("The hex view"));

    help.FilterBox()->setText(QStringLiteral("undelete ?EVEL01"));
    EXPECT_EQ(VisibleTitles(help), QStringList{QStringLiteral("Deleting and undeleting files")});
    QTest::keyClick(help.FilterBox(), Qt::Key_Return);
    EXPECT_EQ(help.CurrentTitle(), QStringLiteral("Deleting and undeleting files"));

    help.FilterBox()->setText(QStringLiteral("zzzz-nothing"));
    EXPECT_TRUE(VisibleTitles(help).isEmpty());
    QTest::keyClick(help.FilterBox(), Qt::Key_Return); // nothing to open: stays put
    EXPECT_EQ(help.CurrentTitle(), QStringLiteral("Deleting and undeleting files"));

    help.FilterBox()->clear();
    hits = VisibleTitles(help);
    EXPECT_EQ(hits.size(), THelpViewer::Topics().size());
    QStringList sorted = hits;
    sorted.sort();
    EXPECT_EQ(hits, sorted) << "an empty finder lists every topic alphabetically";
}

} // namespace
} // namespace tarkun::gui

namespace tarkun::gui {
namespace {

TEST(HelpViewer, HelpFromAModalDialogIsNotBlockedByIt)
{
    test::ShellApp();
    THelpViewer help;
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // A modal dialog blocks every window but its own: owned by the dialog, help stays usable.
    bool ownedByDialog = false;
    QTimer::singleShot(0, &dialog, [&] {
        help.ShowTopic(4000); // as the wizard's Help button does
        ownedByDialog = help.parentWidget() == &dialog && help.isWindow();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(ownedByDialog);
    EXPECT_TRUE(help.isVisible()) << "stays open when the dialog closes";

    help.ShowTopic(100); // no modal dialog now: stands alone again
    EXPECT_EQ(help.parentWidget(), nullptr);
    EXPECT_TRUE(help.isVisible());
}

} // namespace
} // namespace tarkun::gui
