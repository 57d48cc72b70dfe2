// The window in German for a user whose locale is German: the program's catalogue and
// Qt's own loaded as at start-up, from the build's share/tarkun/translations.

#include "gui/shell/Translations.h"
#include "../main/MainWindowFixture.h"
#include "briefing/codec/TxbCodec.h"
#include "gui/briefing/checker/BriefingChecker.h"
#include "gui/inspect/PropertiesDialog.h"
#include "gui/shell/HelpViewer.h"
#include "common/QmCatalogue.h"
#include "common/UserText.h"
#include "support/LevelWriter.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTranslator>
#include <QXmlStreamReader>

namespace tarkun::test {
namespace {

class GermanWindow : public MainWindowTest {
protected:
    void SetUp() override
    {
        // This program holds this one test: the locale is the system's from the start.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LANGUAGE");
        qputenv("LANG", "de_DE.UTF-8");
        MainWindowTest::SetUp();
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        setTextTranslator(nullptr);
    }
    QStringList menus() const
    {
        QStringList out;
        for (QAction* action : form->menuBar()->actions())
            out << action->text();
        return out;
    }
};

TEST_F(GermanWindow, MenusAndQtsOwnButtonsInGerman)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::German);
    const QString loaded = gui::installTranslations(*QCoreApplication::instance());
    EXPECT_TRUE(loaded.endsWith(QStringLiteral("tarkun_de.qm"))) << loaded.toStdString();
    start();
    EXPECT_EQ(menus(), (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&Hilfe"}));
    // Qt's standard buttons, from Debian's qt6-translations-l10n where it is installed.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
}

// Chosen by a locale's name, with no locale files of the system: the window's texts and the
// core's messages (a recent archive that is gone) in German.
TEST_F(GermanWindow, ByLocaleNameCoreMessagesToo)
{
    const QString loaded = gui::installTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_AT")));
    ASSERT_TRUE(loaded.endsWith(QStringLiteral("tarkun_de.qm"))) << loaded.toStdString();
    const std::string gone = dir.file("weg.hog");
    writeIni("Last1=" + gone + "\r\n");
    start();
    EXPECT_EQ(menus().value(0), QStringLiteral("&Datei"));
    form->commands().openRecentFile(1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Die HOG-Datei %1 ist nicht vorhanden.").arg(QString::fromStdString(gone))});
    // The list's types from the core's table; one it does not know stays as it is.
    open(archive("typen.hog", {{"A.TXT", "a"}, {"B.RL2", test::writeLevel(test::twoSegmentLevel())}, {"C.DAT", "c"}, {"D.RL2", "d"}}));
    QStringList types;
    for (int row = 0; row < form->listModel()->rowCount(); ++row)
        types << form->listModel()->index(row, 2).data().toString();
    EXPECT_EQ(types, (QStringList{"Textdatei", "Descent-II-Level", "DAT file", "Kein Level"}));
    // The briefing checker's report, from the core.
    open(archive("bericht.hog", {{"A.PCX", "p"}, {"DEMO.TXB", encodeTxb("$S1\r\n$ZA.PCX\r\n")}}));
    select({1});
    form->checkBriefing();
    gui::BriefingChecker* checker = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<gui::BriefingChecker*>(w))
            checker = c;
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->reportText_->toPlainText().contains(
        QStringLiteral("Fehler: Der hochauflösende Hintergrund AB.PCX ist nicht in der HOG-Datei.")))
        << checker->reportText_->toPlainText().toStdString();
    // The properties report, from the core in the entries' code page: its umlauts read right.
    open(archive("schrift.hog", {{"X.FNT", "xx"}}));
    select({0});
    QString type, comments;
    dialogs.execHandlers[QStringLiteral("Propf")] = [&](QDialog& d) {
        auto& p = static_cast<gui::PropertiesDialog&>(d);
        type = p.fileTypeLabel_->text();
        comments = p.commentsText_->toPlainText();
        return QDialog::Accepted;
    };
    form->commands().showProperties();
    EXPECT_EQ(type, QStringLiteral("Schriftdatei"));
    EXPECT_TRUE(comments.contains(QStringLiteral("Symbole, Buchstaben, Ziffern und Icons sind alle\nin einer Schriftdatei "
                                             "gespeichert.\n\nAnzahl der Zeichen: unbekannt\nZeichenhöhe: unbekannt")))
        << comments.toStdString();
}

// The help in German where a page has a German version, with its German title; links between
// pages stay in German.
TEST_F(GermanWindow, HelpPagesInGerman)
{
    gui::installTranslations(*QCoreApplication::instance());
    gui::HelpViewer help;
    help.showTopic(gui::HelpViewer::ContentsTopic);
    EXPECT_EQ(gui::HelpViewer::topicTitle(gui::HelpViewer::ContentsTopic), QStringLiteral("Tarkun-Hilfe: Inhalt"));
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Mit Archiven arbeiten")));
    help.browser()->setSource(QUrl(QStringLiteral("addfile.html")));
    EXPECT_EQ(help.currentTopic(), 130);
    EXPECT_TRUE(help.browser()->toPlainText().contains(QStringLiteral("Dateien hinzufügen")));
    // Each German page carries the title its table gives it.
    for (int topic : gui::HelpViewer::topicIds()) {
        help.showTopic(topic);
        EXPECT_TRUE(help.browser()->toPlainText().contains(gui::HelpViewer::topicTitle(topic))) << topic;
    }
    help.close();
}

// The CLI's reader of the compiled catalogue finds what Qt's own finds, for every text of
// the catalogue's source.
TEST(GermanCatalogue, ReadWithoutQtAsQtReadsIt)
{
    const QString qm = QStringLiteral(TARKUN_BIN_DIR "/../share/tarkun/translations/tarkun_de.qm");
    QTranslator qt;
    ASSERT_TRUE(qt.load(qm));
    QmCatalogue own;
    ASSERT_TRUE(own.load(qm.toStdString()));
    EXPECT_FALSE(QmCatalogue().load(TARKUN_SOURCE_DIR "/translations/tarkun_de.ts"));

    QFile ts(QStringLiteral(TARKUN_SOURCE_DIR "/translations/tarkun_de.ts"));
    ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&ts);
    QString context, source;
    bool numerus = false;
    int checked = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation" && !numerus && xml.attributes().value(QStringLiteral("type")).isEmpty()) {
            const QString expected = qt.translate(context.toUtf8(), source.toUtf8());
            EXPECT_EQ(own.translate(context.toStdString(), source.toStdString()), expected.toStdString())
                << context.toStdString() << ": " << source.toStdString();
            ++checked;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(checked, 300);
    EXPECT_EQ(own.translate("hog.open.notFound", "Hog file %1 does not exist."), "Die HOG-Datei %1 ist nicht vorhanden.");
    EXPECT_EQ(own.translate("hog.open.notFound", "No such text"), "");
}

} // namespace
} // namespace tarkun::test
