#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>

// Files that are not regular files, made by tests inside their own temporary folder, so that
// a writer that wrongly replaced one replaces only the test's own.
namespace SpecialFiles {

// The kind of thing at the path itself (S_IFREG, S_IFLNK, ...), a link not followed; 0 when
// there is nothing.
inline mode_t typeAt(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A character device like the system's null device. Needs root.
inline bool makeNullDevice(const QString &path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

inline bool makeFifo(const QString &path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace SpecialFiles
