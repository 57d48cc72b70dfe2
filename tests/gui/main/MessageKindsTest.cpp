// Messages reach the user with the kind their wording says, and the real message boxes
// show the matching icon.

#include "MainWindowFixture.h"

#include "gui/common/Dialogs.h"
#include "gui/eyecandy/DragDropController.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, MessagesCarryTheirKind)
{
    const std::string gone = dir.file("gone.hog");
    const std::string notHog = dir.file("text.hog");
    writeFile(notHog, "plain text");
    writeIni("Last1=" + gone + "\r\n");
    start();

    // Drops with no archive open: a caution.
    const std::string loose = dir.file("notes.txt");
    writeFile(loose, "notes");
    gui::handleDroppedFiles({QString::fromStdString(loose)}, *form);
    // A recent archive that is gone, a file that is not an archive: failures.
    form->commands().openRecentFile(1);
    dialogs.openAnswers.push_back(QString::fromStdString(notHog));
    form->commands().openArchive();
    // An entry that is already there: a question.
    const std::string path = archive("kinds.hog", {{"A.TXT", "a"}});
    open(path);
    const std::string again = dir.file("a.txt");
    writeFile(again, "again");
    gui::handleDroppedFiles({QString::fromStdString(again)}, *form);

    struct StateCase {
        QString text;
        const char* kind;
    };
    const StateCase cases[] = {
        {QStringLiteral("You don't have an open HOG to put that in."), "warning"},
        {QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(gone)), "error"},
        {QString::fromStdString("Cannot open " + notHog + ":\nNot a HOG file. (pla != DHF)"), "error"},
    };
    for (const StateCase& c : cases)
        EXPECT_EQ(dialogs.kindOf(c.text).toStdString(), c.kind) << c.text.toStdString() << " in "
                                                                 << dialogs.messages.join('|').toStdString();
    EXPECT_EQ(dialogs.kinds.last(), QStringLiteral("choice"));
}

TEST(QtDialogs, EachKindShowsItsIcon)
{
    guiApp();
    gui::QtDialogs dialogs;
    struct StateCase {
        std::function<void()> show;
        QMessageBox::Icon icon;
    };
    const StateCase cases[] = {
        {[&] { dialogs.message(nullptr, QStringLiteral("info")); }, QMessageBox::Information},
        {[&] { dialogs.warning(nullptr, QStringLiteral("careful")); }, QMessageBox::Warning},
        {[&] { dialogs.error(nullptr, QStringLiteral("failed")); }, QMessageBox::Critical},
        {[&] { dialogs.yesNo(nullptr, QStringLiteral("sure?")); }, QMessageBox::Warning},
        {[&] { dialogs.saveDiscardCancel(nullptr, QStringLiteral("save?")); }, QMessageBox::Question},
    };
    for (const StateCase& c : cases) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->icon();
                box->reject();
            }
        });
        c.show();
        EXPECT_EQ(seen, c.icon);
    }
}

// A failure met while the main window is being made (an archive on the command line that
// is not one) is shown before that window is on the screen: the box is centred on the
// screen, not over the corner where the unshown window sits.
TEST(QtDialogs, BoxOverAnUnshownWindowIsCentredOnTheScreen)
{
    guiApp();
    gui::QtDialogs dialogs;
    QWidget unshown;
    unshown.setGeometry(0, 0, 316, 322);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint centre;
    QTimer::singleShot(0, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            centre = box->geometry().center();
            box->close();
        }
    });
    dialogs.error(&unshown, QStringLiteral("Not a HOG file. (XYZ != DHF)"));
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4) << centre.x() << "," << centre.y();
}

} // namespace
} // namespace tarkun::test
