#include "briefing/codec/TxbCodec.h"
#include "gui/inspect/PropertiesDialog.h"
#include "gui/GuiTestApp.h"
#include "support/FakeMainServices.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace tarkun {
namespace {

QApplication& App()
{
    return test::testModeApp("test_gui_inspect");
}

// Large icons are plain squares so the dialog's icon can be seen.
struct RecordingServices : test::FakeMainServices {
    // One code is logged per request, so a test can check both which icon was asked for and how
    // often.
    std::vector<int> iconCodes;
    QIcon largeIcon(int code) override
    {
        iconCodes.push_back(code);
        QPixmap p(32, 32);
        p.fill(Qt::red);
        return QIcon(p);
    }
};

struct Seen {
    QString Title, name, type, size, Position, comments;
    QStringList tabs, labels;
    bool hasIcon = false;
    int page = -1;
};

class PropertiesDialogTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // App() runs before the services are constructed, since they hold a widget.
    std::unique_ptr<RecordingServices> owned = (App(), std::make_unique<RecordingServices>());
    RecordingServices& services = *owned;
    // Declared after owned and so destroyed first, while the services and the parent window it was
    // built with still exist.
    std::unique_ptr<gui::PropertiesDialog> dialog;
    std::vector<Seen> seen;

    void SetUp() override
    {
        App();
        const std::string path = dir.file("demo.hog");
        test::writeFile(path, test::hogBytes({{"FIRST.TXT", std::string(63, 'x')},
                                              {"Notes.txt", "Made by Jos\xe9\r\nsecond line\r\n"},
                                              {"DEMO.TXB", encodeTxb("$S1\r\nWelcome\r\n")},
                                              {"BIG.PCX", std::string(2048, 'p')}}));
        ASSERT_TRUE(services.archive.openHog(path));
        services.recorder = test::RecordingFeedback();
        dialog = std::make_unique<gui::PropertiesDialog>(services, &services.parent);
        services.scripted.execHandlers[QStringLiteral("Propf")] = [this](QDialog& d) {
            auto& p = static_cast<gui::PropertiesDialog&>(d);
            Seen s;
            s.Title = p.windowTitle();
            s.name = p.fileNameLabel_->text();
            s.type = p.fileTypeLabel_->text();
            s.size = p.fileSizeLabel_->text();
            s.Position = p.filePositionLabel_->text();
            s.comments = p.commentsText_->toPlainText();
            for (int i = 0; i < p.pages_->count(); ++i)
                s.tabs << p.pages_->tabText(i);
            for (QLabel* l : {p.fileNameCaption_, p.fileTypeCaption_, p.fileSizeCaption_, p.filePositionCaption_, p.commentsCaption_})
                s.labels << l->text();
            s.hasIcon = !p.fileIcon_->pixmap().isNull();
            s.page = p.pages_->currentIndex();
            seen.push_back(s);
            p.pages_->setCurrentIndex(1);
            p.closeButton_->click();
            return p.result();
        };
    }
};

TEST_F(PropertiesDialogTest, ShowsTheEntrysFiguresAndCommentsInTheDesignedDialog)
{
    dialog->showProperties("notes.txt");
    ASSERT_EQ(seen.size(), 1u);
    const Seen& s = seen[0];
    EXPECT_EQ(s.Title, "File Properties");
    EXPECT_EQ(s.tabs, (QStringList{"File", "Properties", "Preview"})); // a text file has a preview
    EXPECT_EQ(s.labels, (QStringList{"Filename:", "Type:", "Size:", "HOG Position:", "File comments:"}));
    EXPECT_EQ(s.name, "Notes.txt"); // as stored, not as the row shows it
    EXPECT_EQ(s.type, QString::fromStdString(services.archive.entry(2).typeName));
    EXPECT_EQ(s.size, "27 bytes");
    EXPECT_EQ(s.Position, "84 bytes");
    EXPECT_EQ(s.comments, QString::fromUtf8("Made by Jos\xc3\xa9\nsecond line"));
    EXPECT_TRUE(s.hasIcon);
    EXPECT_EQ(services.iconCodes, std::vector<int>{services.archive.entry(2).typeCode});
    EXPECT_EQ(dialog->closeButton_->text(), "&Close");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(PropertiesDialogTest, BriefingsDecodeWithTheStatusLineAndTheLastPageStays)
{
    dialog->showProperties("big.pcx");
    dialog->showProperties("demo.txb");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].page, 0);
    EXPECT_EQ(seen[0].size, "2048 bytes");
    EXPECT_EQ(seen[1].page, 1); // the page chosen last time
    EXPECT_EQ(seen[1].comments, "$S1\nWelcome");
    EXPECT_EQ(services.recorder.statuses, (std::vector<std::string>{"Loading TXB file...", ""}));
    EXPECT_EQ(services.recorder.gaugeShown, (std::vector<bool>{true, false}));
}

TEST_F(PropertiesDialogTest, UnknownNamesShowNothingAndHelpOpensTopic3000)
{
    dialog->showProperties("nothere.txt");
    EXPECT_TRUE(services.scripted.execLog.isEmpty());

    // Qt sends this event when the title bar's question-mark button is pressed; sendEvent()
    // delivers it before the check.
    QEvent help(QEvent::EnterWhatsThisMode);
    QApplication::sendEvent(dialog.get(), &help);
    EXPECT_EQ(services.helpTopics, std::vector<int>{3000});
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
}

} // namespace
} // namespace tarkun
