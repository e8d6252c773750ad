#include "platform/FileWriting.h"

#include <QSaveFile>

#include <cerrno>

#include <unistd.h>

namespace {

Files::Echec failure(const QString &reason) { return Files::Echec{std::nullopt, reason}; }

} // namespace

std::optional<Files::Echec> FileWriting::refusal(const QString &path)
{
    if (std::optional<Files::NonOrdinaire> quoi = Files::nonOrdinaire(path))
        return Files::Echec{quoi, QString()};
    return std::nullopt;
}

// Unbuffered, so that a write the disk cannot hold fails here with its reason, and the
// content is made durable before the file is put in place: a failed write must never reach
// commit(), which would put a truncated file in place of the old one.
std::optional<Files::Echec> FileWriting::write(const QString &path, const QByteArray &bytes)
{
    if (std::optional<Files::Echec> refused = refusal(path))
        return refused;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        const QString reason = Files::raisonSysteme(errno, file.errorString());
        file.cancelWriting();
        return failure(reason);
    }
    errno = 0;
    if (::fsync(file.handle()) != 0) {
        const QString reason = Files::raisonSysteme(errno, file.errorString());
        file.cancelWriting();
        return failure(reason);
    }
    if (!file.commit())
        return failure(file.errorString());
    return std::nullopt;
}
