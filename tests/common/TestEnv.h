#pragma once

#include <QString>

// Every test program runs with HOME and XDG_CONFIG_HOME in a temporary folder, so no test
// reads or writes the user's real preferences.
namespace TestEnv {
QString home();                 // the temporary home of this run
QString dataPath(const QString &name); // a fixture of tests/data
}
