#pragma once

#include <QByteArray>
#include <QString>

// The one way the program writes a file: the subtitle files, the split files and the
// preferences file all go through here.
namespace FileWriting {

// Why the file at the path must not be written, as a message naming it: something there
// that is not a regular file (a device, a FIFO, a socket, a folder), directly or at the end
// of a symbolic link. Empty when the path names a regular file, a link to one, or nothing.
QString refusal(const QString &path);

// Replaces the whole content of the file at the path with the bytes. The old file stays
// whole until the new content is complete on disk; a symbolic link is kept and its target
// written. Answers an empty text when the file was written, else a message naming the file
// and the system's reason; nothing was changed then.
QString write(const QString &path, const QByteArray &bytes);

} // namespace FileWriting
