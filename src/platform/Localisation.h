#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// The lookup of localised texts by key. The texts of each interface language are compiled
// translation files ("quillet_<language>.qm") in the resources folder, with the context
// "Localizables" and the whole key as source text.
namespace Localisation {

// Loads the texts of the running language (the system locale). main() calls it once,
// after the application object exists. Answers whether a language file was found.
bool init();

// Loads the texts of the given language instead of those loaded before; answers whether a
// file was found. Without a file every key answers its default.
bool load(const QLocale &locale);

// Forgets the loaded language: every key answers its default.
void unload();

// The text of the loaded language for exactly this key, or the default unchanged.
QString text(QStringView key, const QString &defaultText);

} // namespace Localisation
