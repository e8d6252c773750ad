#pragma once

#include <QStringList>

// The command line of the program, once the toolkit has taken its own options.
namespace CommandLine {

// The files named on the command line (the program's own name left out). A first "--" only
// ends the options: it names no file, and every argument after it is a file, even one that
// starts with a dash or is another "--".
QStringList documents(const QStringList &arguments);

} // namespace CommandLine
