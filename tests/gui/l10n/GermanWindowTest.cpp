// The window in German for a user whose locale is German: the program's catalogue and
// Qt's own loaded as at start-up, from the build's share/tarkun/translations.

#include "gui/shell/Translations.h"
#include "../main/MainWindowFixture.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMenuBar>
#include <QPushButton>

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
};

TEST_F(GermanWindow, MenusAndQtsOwnButtonsInGerman)
{
    ASSERT_EQ(QLocale::system().language(), QLocale::German);
    const QString loaded = gui::installTranslations(*QCoreApplication::instance());
    EXPECT_TRUE(loaded.endsWith(QStringLiteral("tarkun_de.qm"))) << loaded.toStdString();
    start();
    QStringList menus;
    for (QAction* action : form->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "E&xtras", "&Hilfe"}));
    // Qt's standard buttons, from Debian's qt6-translations-l10n where it is installed.
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
        EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
}

} // namespace
} // namespace tarkun::test
