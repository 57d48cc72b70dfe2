#include "gui/shell/Translations.h"

#include "common/UserText.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#ifndef TARKUN_DATADIR
#define TARKUN_DATADIR "/usr/local/share/tarkun"
#endif

namespace tarkun::gui {

namespace {

// The core's texts: their id is their context in the catalogue.
std::string translateCore(const char* id, const char* english)
{
    return QCoreApplication::translate(id, english).toStdString();
}

QString& installedLanguage()
{
    static QString language;
    return language;
}

} // namespace

QString installTranslations(QCoreApplication& app, const QLocale& locale)
{
    // Qt's own texts: Debian's qt6-translations-l10n puts them in Qt's translations folder.
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;

    // Ours: beside the build's programs first, then where they are installed.
    const QStringList folders = {
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/tarkun/translations")),
        QDir(QStringLiteral(TARKUN_DATADIR)).filePath(QStringLiteral("translations")),
    };
    for (const QString& folder : folders) {
        auto* own = new QTranslator(&app);
        if (own->load(locale, QStringLiteral("tarkun"), QStringLiteral("_"), folder) &&
            !own->language().startsWith(QLatin1String("en"))) {
            QCoreApplication::installTranslator(own);
            setTextTranslator(&translateCore);
            installedLanguage() = own->language();
            return own->filePath();
        }
        delete own;
    }
    // English, and a language without a catalogue: the texts as written, with English plural
    // forms ("1 entry", "2 entries"), which a text with %n cannot give by itself.
    for (const QString& folder : folders) {
        auto* plurals = new QTranslator(&app);
        if (plurals->load(QStringLiteral("tarkun_en"), folder)) {
            QCoreApplication::installTranslator(plurals);
            break;
        }
        delete plurals;
    }
    return {};
}

QString translationLanguage()
{
    return installedLanguage();
}

} // namespace tarkun::gui
