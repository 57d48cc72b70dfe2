// The window in English: its texts as written, with English plural forms from tarkun_en.qm
// (a text with %n alone says "1 entries").

#include "gui/shell/Translations.h"
#include "../main/MainWindowFixture.h"

#include <QLabel>

namespace tarkun::test {
namespace {

TEST_F(MainWindowTest, EnglishSaysOneEntryAndTwoEntries)
{
    // English by name, and a language without a catalogue of its own: the plurals either way.
    for (const char* name : {"en_GB", "sw_KE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gui::installTranslations(*QCoreApplication::instance(), QLocale(QString::fromLatin1(name))), QString());
        EXPECT_EQ(gui::translationLanguage(), QString());
    }
    const std::string path = archive("one.hog", {{"A.TXT", "aaaa"}});
    start({QString::fromStdString(path)});
    auto summary = [&] { return form->findChild<QLabel*>(QStringLiteral("SummaryPanel"))->text(); };
    EXPECT_TRUE(summary().startsWith(QStringLiteral("1 entry, "))) << summary().toStdString();
    EXPECT_EQ(QCoreApplication::translate("tarkun::gui::MainWindow", "%n entries", nullptr, 2), QStringLiteral("2 entries"));
    EXPECT_EQ(QCoreApplication::translate("tarkun::gui::PlayWindow", "It reported %n error(s) in the mission.", nullptr, 1),
              QStringLiteral("It reported 1 error in the mission."));
}

} // namespace
} // namespace tarkun::test
