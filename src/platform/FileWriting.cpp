#include "platform/FileWriting.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the path leads to when that is not a regular file; empty otherwise.
QString kindOfNonRegular(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("a folder");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("a device");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("a socket");
    return QStringLiteral("something else");
}

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("The file %1 could not be written: %2").arg(path, reason);
}

// The system's words for the error of the call that just failed; `fallback` when it set none.
QString systemReason(int error, const QString &fallback)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : fallback;
}

} // namespace

QString FileWriting::refusal(const QString &path)
{
    const QString kind = kindOfNonRegular(path);
    if (kind.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isSymLink())
        return failure(path, QStringLiteral("it leads to %1, %2, not a regular file. Nothing was written.")
                                 .arg(info.canonicalFilePath(), kind));
    return failure(path, QStringLiteral("it is %1, not a regular file. Nothing was written.").arg(kind));
}

// Unbuffered, so that a write the disk cannot hold fails here with its reason, and the
// content is made durable before the file is put in place: a failed write must never reach
// commit(), which would put a truncated file in place of the old one.
QString FileWriting::write(const QString &path, const QByteArray &bytes)
{
    const QString refused = refusal(path);
    if (!refused.isEmpty())
        return refused;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(path, file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = systemReason(errno, file.errorString());
        file.cancelWriting();
        return failure(path, reason);
    }
    errno = 0;
    if (::fsync(file.handle()) != 0) {
        const QString reason = systemReason(errno, file.errorString());
        file.cancelWriting();
        return failure(path, reason);
    }
    if (!file.commit())
        return failure(path, file.errorString());
    return QString();
}
