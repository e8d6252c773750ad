/*
 * Answers folders from Qt's standard locations, the environment and the executable's folder;
 * nothing is created or checked to be writable.
 */
#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString Paths::preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString Paths::preferencesFile(const QString &name)
{
    const QString folder = preferencesFolder();
    // An empty folder gives an empty path, not a bare name relative to the working folder.
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

QString Paths::resourcesFolder()
{
    const QString fromEnv = qEnvironmentVariable("QUILLET_RESOURCES");
    if (!fromEnv.isEmpty())
        return fromEnv;
    const QDir exe(QCoreApplication::applicationDirPath());
    const QString beside = exe.filePath(QStringLiteral("resources"));
    if (QFileInfo(beside).isDir())
        return beside;
    // Answered even when that folder does not exist.
    return QDir::cleanPath(exe.filePath(QStringLiteral("../share/quillet/resources")));
}
