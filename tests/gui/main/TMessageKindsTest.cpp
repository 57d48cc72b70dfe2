// Messages reach the user with the kind their wording says, and the real message boxes
// show the matching icon.

#include "MainFormFixture.h"

#include "gui/common/TDialogs.h"
#include "gui/eyecandy/TDragDropController.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

namespace tarkun::test {
namespace {

TEST_F(MainFormTest, MessagesCarryTheirKind)
{
    const std::string gone = dir.File("gone.hog");
    const std::string notHog = dir.File("text.hog");
    WriteFile(notHog, "plain text");
    WriteIni("Last1=" + gone + "\r\n");
    Start();

    // Drops with no archive open: a caution.
    gui::HandleDroppedFiles({QString::fromStdString(notHog)}, *form);
    // A recent archive that is gone, a file that is not an archive: failures.
    form->RecentClick(1);
    dialogs.OpenAnswers.push_back(QString::fromStdString(notHog));
    form->Open1Click();
    // An entry that is already there: a caution; the others go in.
    const std::string path = Archive("kinds.hog", {{"A.TXT", "a"}});
    Open(path);
    const std::string again = dir.File("a.txt");
    WriteFile(again, "again");
    gui::HandleDroppedFiles({QString::fromStdString(again)}, *form);

    struct TCase {
        QString Text;
        const char* Kind;
    };
    const TCase cases[] = {
        {QStringLiteral("You don't have an open HOG to put that in."), "warning"},
        {QStringLiteral("Hog file %1 does not exist.").arg(QString::fromStdString(gone)), "error"},
        {QStringLiteral("Not a HOG file. (pla != DHF)"), "error"},
        {QStringLiteral("File a.txt already exists."), "warning"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(dialogs.KindOf(c.Text).toStdString(), c.Kind) << c.Text.toStdString() << " in "
                                                                 << dialogs.Messages.join('|').toStdString();
}

TEST(QtDialogs, EachKindShowsItsIcon)
{
    GuiApp();
    gui::TQtDialogs dialogs;
    struct TCase {
        std::function<void()> Show;
        QMessageBox::Icon Icon;
    };
    const TCase cases[] = {
        {[&] { dialogs.Message(nullptr, QStringLiteral("info")); }, QMessageBox::Information},
        {[&] { dialogs.Warning(nullptr, QStringLiteral("careful")); }, QMessageBox::Warning},
        {[&] { dialogs.Error(nullptr, QStringLiteral("failed")); }, QMessageBox::Critical},
        {[&] { dialogs.YesNo(nullptr, QStringLiteral("sure?")); }, QMessageBox::Warning},
        {[&] { dialogs.SaveDiscardCancel(nullptr, QStringLiteral("save?")); }, QMessageBox::Question},
    };
    for (const TCase& c : cases) {
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->icon();
                box->reject();
            }
        });
        c.Show();
        EXPECT_EQ(seen, c.Icon);
    }
}

// A failure met while the main window is being made (an archive on the command line that
// is not one) is shown before that window is on the screen: the box is centred on the
// screen, not over the corner where the unshown window sits.
TEST(QtDialogs, BoxOverAnUnshownWindowIsCentredOnTheScreen)
{
    GuiApp();
    gui::TQtDialogs dialogs;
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
    dialogs.Error(&unshown, QStringLiteral("Not a HOG file. (XYZ != DHF)"));
    EXPECT_LE((centre - screen.center()).manhattanLength(), 4) << centre.x() << "," << centre.y();
}

} // namespace
} // namespace tarkun::test
