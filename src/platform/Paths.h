#pragma once

#include <QString>

// The folders the program reads and writes outside its own files.
namespace Paths {

// The user's Preferences folder: the generic configuration folder ($XDG_CONFIG_HOME, else
// ~/.config). Empty when the platform gives none.
QString preferencesFolder();

// A file of the Preferences folder by name; empty when there is no such folder.
QString preferencesFile(const QString &name);

// The resources folder (pictures and translations): $QUILLET_RESOURCES when set, else
// "resources" beside the executable, else "../share/quillet/resources" from it.
QString resourcesFolder();

} // namespace Paths
