#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// Files a test writes and reads back whole.
namespace TestFiles {

// Writes the bytes to the file at path; false when they could not all be written.
inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes the bytes as the file `name` of the folder and gives its path; empty when they could
// not all be written.
inline QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    return write(path, bytes) ? path : QString();
}

// The file's bytes; "(none)" when it can't be read, so that a missing file never equals an
// empty one.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

} // namespace TestFiles
