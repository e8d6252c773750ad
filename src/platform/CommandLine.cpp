/*
 * Drops the program's name and the first "--", keeping every other argument as a file.
 */
#include "platform/CommandLine.h"

QStringList CommandLine::documents(const QStringList &arguments)
{
    QStringList files = arguments.mid(1);
    const qsizetype end = files.indexOf(QStringLiteral("--"));
    if (end >= 0)
        files.removeAt(end);
    return files;
}
