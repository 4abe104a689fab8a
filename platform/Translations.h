#pragma once
// The game's languages. English is the game's own: every text is written in
// it and shown as written when no translation is loaded. At start-up the
// program loads the translation of the first language of the person's
// locale that the game has, and Qt's own translation of the same language
// for the standard buttons and menus.
//
// The game's translations are built into the program (Qt's resources, under
// ":/translations"): no file of ours on the disk is read for them, so none
// that is damaged or replaced can reach Qt's translator. Qt's own lie in
// the system's folder for them; Qt's translator trusts the inside of a
// translation (its lengths and offsets are read unchecked), so every
// translation, built in or not, is first checked whole against what the
// translator reads (translationIsSound). A translation that is missing,
// not a plain file, too large or unsound is passed over: the next language
// of the locale, or English, without a word.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace pindrax {

// The game's own translations, built into the program: "pindrax_de.qm" there.
QString builtInTranslations();

// Qt's own translations: the folder Qt names for them (qt.conf may move it).
QString qtTranslations();

// Installs, for the first of `languages` (as QLocale::uiLanguages() gives
// them: "de-DE", "fr", "en-GB") that the game has a sound translation of,
// that translation (pindrax_<language>.qm in `gameFolder`) and Qt's own of
// the same language (qtbase_<language>.qm in `qtFolder`) when that one is
// sound. English, or C, ends the search: the game then stays in English, as
// it does when none is found. Returns the language installed ("de"), or an
// empty text for English. A second call first removes what the first
// installed. The folders are the program's own but for tests.
QString installTranslations(const QStringList &languages, const QString &gameFolder = builtInTranslations(),
                            const QString &qtFolder = qtTranslations());

// The language installTranslations() last installed, empty for English.
QString gameLanguage();

// Whether Qt's translator, given these bytes, reads only inside them
// whatever it is asked to translate: its blocks as it finds them, the
// context table's every bucket, the hash table's every entry and the whole
// of every message an entry leads to, every length within its block. A file
// that names other files to load with it is not sound either (those would
// be read unchecked).
bool translationIsSound(QByteArrayView qm);

// The name of a file of the game in the game's language: "PINDRAX.HLP"
// becomes "PINDRAX_de.HLP" in German; in English it stays as it is.
QString fileInLanguage(const QString &fileName, const QString &language);

}  // namespace pindrax
