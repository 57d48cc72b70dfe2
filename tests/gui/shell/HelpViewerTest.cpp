#include "gui/shell/HelpViewer.h"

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

// Collects the titles the filter leaves showing, in list order, so callers can check the ranking
// as well as the matches.
QStringList visibleTitles(const HelpViewer& help)
{
    QStringList out;
    for (int i = 0; i < help.topicList()->count(); ++i)
        if (!help.topicList()->item(i)->isHidden())
            out << help.topicList()->item(i)->text();
    return out;
}

TEST(HelpViewer, EveryTopicHasARealPageAndEveryLinkLeadsSomewhere)
{
    test::shellApp();
    const QList<int> topics = HelpViewer::topicIds();
    for (int required : {100, 3000, 4000, 5000})
        EXPECT_TRUE(topics.contains(required)) << required;
    HelpViewer help;
    for (int topic : topics) {
        help.showTopic(topic);
        EXPECT_EQ(help.currentTopic(), topic);
        const QString text = help.browser()->toPlainText();
        EXPECT_TRUE(text.contains(HelpViewer::topicTitle(topic))) << topic;
        EXPECT_GT(text.size(), 200) << "topic " << topic << " says something";

        const QString html = help.browser()->source().toString();
        QFile page(QStringLiteral(":/tarkun/help/") + help.browser()->source().fileName());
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
    test::shellApp();
    HelpViewer help;
    help.showTopic(HelpViewer::ContentsTopic);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("The hex view")));
    // Changing the source stands in for a click on a link: the viewer is not told the topic number
    // and has to find it from the page.
    help.browser()->setSource(QUrl(QStringLiteral("hexview.html")));
    EXPECT_EQ(help.currentTitle(), QStringLiteral("The hex view")) << "following a link updates the topic";
    help.browser()->backward();
    EXPECT_EQ(help.currentTopic(), 100);

    // A number without a page leads to the contents, topic 100, and not to a blank window.
    help.showTopic(12345);
    EXPECT_EQ(help.currentTopic(), 100);
    help.showTopic(4000);
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Mission Wizard")));

    help.quit();
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpViewer, TopicFinderFiltersTitlesAndText)
{
    test::shellApp();
    HelpViewer help;
    help.showIndex();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.currentTopic(), 100);
    EXPECT_EQ(visibleTitles(help).size(), HelpViewer::topicIds().size());
    // No title is clipped.
    EXPECT_GE(help.topicList()->viewport()->width(), help.topicList()->sizeHintForColumn(0));

    QTest::keyClicks(help.filterBox(), QStringLiteral("hex"));
    QStringList hits = visibleTitles(help);
    EXPECT_TRUE(hits.contains(QStringLiteral("The hex view")));
    EXPECT_FALSE(hits.contains(QStringLiteral("The Mission Wizard")));
    ASSERT_GT(hits.size(), 1) << "other pages mention it too";
    EXPECT_EQ(hits.front(), QStringLiteral("The hex view")) << "a title match comes first";
    QTest::keyClick(help.filterBox(), Qt::Key_Return);
    EXPECT_EQ(help.currentTitle(), QStringLiteral("The hex view"));

    help.filterBox()->setText(QStringLiteral("undelete ?EVEL01"));
    EXPECT_EQ(visibleTitles(help), QStringList{QStringLiteral("Deleting and undeleting files")});
    QTest::keyClick(help.filterBox(), Qt::Key_Return);
    EXPECT_EQ(help.currentTitle(), QStringLiteral("Deleting and undeleting files"));

    help.filterBox()->setText(QStringLiteral("zzzz-nothing"));
    EXPECT_TRUE(visibleTitles(help).isEmpty());
    QTest::keyClick(help.filterBox(), Qt::Key_Return); // nothing to open: stays put
    EXPECT_EQ(help.currentTitle(), QStringLiteral("Deleting and undeleting files"));

    help.filterBox()->clear();
    hits = visibleTitles(help);
    EXPECT_EQ(hits.size(), HelpViewer::topicIds().size());
    QStringList sorted = hits;
    sorted.sort();
    EXPECT_EQ(hits, sorted) << "an empty finder lists every topic alphabetically";
}

} // namespace
} // namespace tarkun::gui

namespace tarkun::gui {
namespace {

// Escape closes the window from wherever the focus is in it.
TEST(HelpViewer, EscapeClosesTheWindow)
{
    test::shellApp();
    HelpViewer help;
    for (QWidget* focus : std::initializer_list<QWidget*>{help.filterBox(), help.browser(), help.topicList()}) {
        SCOPED_TRACE(focus->objectName().toStdString());
        help.showTopic(HelpViewer::ContentsTopic);
        QApplication::setActiveWindow(&help);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(help.isVisible());
    }
}

TEST(HelpViewer, HelpFromAModalDialogIsNotBlockedByIt)
{
    test::shellApp();
    HelpViewer help;
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // A modal dialog blocks every window but its own: owned by the dialog, help stays usable.
    bool ownedByDialog = false;
    // Queued before exec, which blocks until the dialog closes. The timer fires once the dialog's
    // own event loop runs, so help is opened while the dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        help.showTopic(4000); // as the wizard's Help button does
        // Both halves count: the dialog must own the viewer, yet the viewer must remain a window
        // of its own and not be embedded in the dialog.
        ownedByDialog = help.parentWidget() == &dialog && help.isWindow();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(ownedByDialog);
    EXPECT_TRUE(help.isVisible()) << "stays open when the dialog closes";

    // Letting go of the dialog also matters for lifetime: it is destroyed before the viewer, and a
    // Qt parent deletes its children, which would be fatal for a viewer on the stack.
    help.showTopic(100); // no modal dialog now: stands alone again
    EXPECT_EQ(help.parentWidget(), nullptr);
    EXPECT_TRUE(help.isVisible());
}

} // namespace
} // namespace tarkun::gui
