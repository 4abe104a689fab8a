#pragma once
// The game's languages. English is the game's own: every text is written in
// it and shown as written when no translation is loaded. At start-up the
// program loads the translation of the first language of the person's
// locale that the game has (translations/pindrax_<language>.qm beside the
// sound and help files), and Qt's own translation of the same language for
// the standard buttons and menus. A missing or damaged translation leaves
// the game in English, without a word.

#include <QString>
#include <QStringList>

namespace pindrax {

// Where the translations lie: the "translations" folder in the folder of the
// sound and help files.
QString translationsFolder(const QString &dataFolder);

// Installs, for the first of `languages` (as QLocale::uiLanguages() gives
// them: "de-DE", "fr", "en-GB") that the game has a translation of, that
// translation and Qt's own of the same language. English, or C, ends the
// search: the game then stays in English, as it does when none is found.
// Returns the language installed ("de"), or an empty text for English. A
// second call first removes what the first installed.
QString installTranslations(const QString &folder, const QStringList &languages);

// The language installTranslations() last installed, empty for English.
QString gameLanguage();

// The name of a file of the game in the game's language: "PINDRAX.HLP"
// becomes "PINDRAX_de.HLP" in German; in English it stays as it is.
QString fileInLanguage(const QString &fileName, const QString &language);

}  // namespace pindrax
