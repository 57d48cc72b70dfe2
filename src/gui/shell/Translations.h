#pragma once
// The window's texts in the user's language: the program's own catalogue and Qt's (the
// standard buttons and dialogs), both chosen by a locale.

#include <QLocale>
#include <QString>

class QCoreApplication;

namespace tarkun::gui {

// Installs the program's translation for locale (tarkun_LANG.qm from the build's or the
// installed share/tarkun/translations) and Qt's own (qtbase_LANG.qm), when there are any.
// For English, or a language with no catalogue, only the English plural forms
// (tarkun_en.qm). Returns the file of the program's translation loaded, or "" for English.
QString installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

// The language of the program's translation installed ("de"), or "" for English.
QString translationLanguage();

} // namespace tarkun::gui
