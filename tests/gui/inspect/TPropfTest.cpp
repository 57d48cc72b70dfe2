/*
 * Checks the contents and the lasting state of the Properties dialog against an archive built for
 * each test. SetUp creates the file, opens it through the fake services and installs a handler for
 * the dialog's execution. That handler records the labels, tabs, memo and current page, leaves the
 * dialog on page 1 and presses the close button. After ShowProperties() returns, the tests look at
 * the records, at the dialog's result or at the services' logs. The application must be created
 * before the services, since these own a window.
 */
#include "briefing/TXBCodec.h"
#include "gui/inspect/TPropf.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

QApplication& App()
{
    // Static because QApplication refers to argc and argv as long as it lives; static storage also
    // lets the lambda use them without a capture.
    static int argc = 1;
    static char name[] = "test_gui_inspect";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Turned on before the application exists, so any standard path looked up later leads to
        // Qt's test location and not to the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Large icons are plain squares so the dialog's icon can be seen.
struct TServices : test::TFakeMainServices {
    // Requests are kept in order, which lets a test prove that exactly one icon was fetched.
    std::vector<int> IconCodes;
    QIcon LargeIcon(int code) override
    {
        IconCodes.push_back(code);
        QPixmap p(32, 32);
        p.fill(Qt::red);
        return QIcon(p);
    }
};

struct Seen {
    QString Title, Name, Type, Size, Position, Memo;
    QStringList Tabs, Labels;
    bool HasIcon = false;
    // -1 is no page that the handler could read from a tab widget with tabs, so an unset record
    // stands out.
    int Page = -1;
};

class PropfTest : public ::testing::Test {
protected:
    test::TTempDir dir;
    // The comma makes App() run first; the widget inside the services needs the application.
    std::unique_ptr<TServices> owned = (App(), std::make_unique<TServices>());
    TServices& services = *owned;
    // Must stay below owned: members are destroyed in reverse order, and the dialog has to go
    // before the services it refers to.
    std::unique_ptr<gui::TPropf> dialog;
    std::vector<Seen> seen;

    void SetUp() override
    {
        App();
        const std::string path = dir.File("demo.hog");
        test::WriteFile(path, test::HogBytes({{"FIRST.TXT", std::string(63, 'x')},
                                              {"Notes.txt", "Made by Jos\xe9\r\nsecond line\r\n"},
                                              {"DEMO.TXB", EncodeTXB("$S1\r\nWelcome\r\n")},
                                              {"BIG.PCX", std::string(2048, 'p')}}));
        ASSERT_TRUE(services.Archive.OpenHog(path));
        services.ShowDirectory();
        // Starts with an empty recorder, because opening the archive and showing the directory may
        // already have reported progress.
        services.Recorder = test::TRecordingFeedback();
        dialog = std::make_unique<gui::TPropf>(services, &services.Parent);
        services.Scripted.ExecHandlers[QStringLiteral("Propf")] = [this](QDialog& d) {
            auto& p = static_cast<gui::TPropf&>(d);
            Seen s;
            s.Title = p.windowTitle();
            s.Name = p.FileNameLabel->text();
            s.Type = p.FileTypeLabel->text();
            s.Size = p.FileSizeLabel->text();
            s.Position = p.FilePositionLabel->text();
            s.Memo = p.MainMemo->toPlainText();
            for (int i = 0; i < p.PageControl1->count(); ++i)
                s.Tabs << p.PageControl1->tabText(i);
            for (QLabel* l : {p.Label1, p.Label3, p.Label5, p.Label7, p.Label2})
                s.Labels << l->text();
            s.HasIcon = !p.FileIcon->pixmap().isNull();
            s.Page = p.PageControl1->currentIndex();
            seen.push_back(s);
            // The page is changed only after it was recorded. The first record therefore shows the
            // starting page and the second one the page set here.
            p.PageControl1->setCurrentIndex(1);
            p.Button1->click();
            return p.result();
        };
    }
};

TEST_F(PropfTest, ShowsTheEntrysFiguresAndCommentsInTheDesignedDialog)
{
    // Lower case on purpose: the entry is found whatever the case, yet the label must show the
    // stored spelling.
    dialog->ShowProperties("notes.txt");
    ASSERT_EQ(seen.size(), 1u);
    const Seen& s = seen[0];
    EXPECT_EQ(s.Title, "File Properties");
    EXPECT_EQ(s.Tabs, (QStringList{"File", "Properties", "Preview"})); // a text file has a preview
    EXPECT_EQ(s.Labels, (QStringList{"Filename:", "Type:", "Size:", "HOG Position:", "File comments:"}));
    EXPECT_EQ(s.Name, "Notes.txt"); // as stored, not as the row shows it
    EXPECT_EQ(s.Type, QString::fromStdString(services.Archive.Entry(2).TypeName));
    // 12 characters and CR LF, then 11 characters and CR LF, make 14 + 13 = 27 bytes.
    EXPECT_EQ(s.Size, "27 bytes");
    // The second entry starts at 3 + 17 + 63 = 83, after the signature and the first entry's
    // header and data. Counted from 1 that is 84.
    EXPECT_EQ(s.Position, "84 bytes");
    // The archive holds é as the single byte 0xE9, the expected text as UTF-8 C3 A9. Line ends
    // become \n, and the last one is not shown.
    EXPECT_EQ(s.Memo, QString::fromUtf8("Made by Jos\xc3\xa9\nsecond line"));
    EXPECT_TRUE(s.HasIcon);
    EXPECT_EQ(services.IconCodes, std::vector<int>{services.Archive.Entry(2).TypeCode});
    EXPECT_EQ(dialog->Button1->text(), "&Close");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PropfTest, BriefingsDecodeWithTheStatusLineAndTheLastPageStays)
{
    dialog->ShowProperties("big.pcx");
    dialog->ShowProperties("demo.txb");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Page, 0);
    EXPECT_EQ(seen[0].Size, "2048 bytes");
    EXPECT_EQ(seen[1].Page, 1); // the page chosen last time
    EXPECT_EQ(seen[1].Memo, "$S1\nWelcome");
    // Whole lists are compared, so the picture shown first must leave no trace. The empty status
    // and the false gauge show that the briefing's progress display is cleared again.
    EXPECT_EQ(services.Recorder.Statuses, (std::vector<std::string>{"Loading TXB file...", ""}));
    EXPECT_EQ(services.Recorder.GaugeShown, (std::vector<bool>{true, false}));
}

TEST_F(PropfTest, UnknownNamesShowNothingAndHelpOpensTopic3000)
{
    // The empty log means the dialog was not executed at all, rather than opened with blank
    // labels.
    dialog->ShowProperties("nothere.txt");
    EXPECT_TRUE(services.Scripted.ExecLog.isEmpty());

    // This is the event Qt delivers for the question-mark button in the title bar, which the
    // window flag checked below asks for.
    QEvent help(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(dialog.get(), &help);
    EXPECT_EQ(services.HelpTopics, std::vector<int>{3000});
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
}

} // namespace
} // namespace tarkun
