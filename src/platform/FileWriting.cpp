#include "platform/FileWriting.h"

#include <QSaveFile>

#include <cerrno>

#include <signal.h>
#include <unistd.h>

namespace {

Files::Echec failure(const QString &reason) { return Files::Echec{std::nullopt, reason}; }

} // namespace

void FileWriting::survivreALaLimiteDeTaille()
{
    static const bool fait = [] {
        struct sigaction actuelle {};
        if (::sigaction(SIGXFSZ, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_DFL
            && !(actuelle.sa_flags & SA_SIGINFO)) {
            struct sigaction ignorer {};
            ignorer.sa_handler = SIG_IGN;
            sigemptyset(&ignorer.sa_mask);
            ::sigaction(SIGXFSZ, &ignorer, nullptr);
        }
        return true;
    }();
    (void)fait;
}

std::optional<Files::Echec> FileWriting::refusal(const QString &path)
{
    if (std::optional<Files::NonOrdinaire> quoi = Files::nonOrdinaire(path))
        return Files::Echec{quoi, QString()};
    return std::nullopt;
}

std::optional<Files::Echec> FileWriting::write(const QString &path, const QByteArray &bytes)
{
    bool givenUp = false;
    return write(path, [&](QByteArray &piece) {
        piece = bytes;
        return Piece::Last;
    }, &givenUp);
}

// Unbuffered, so that a write the disk cannot hold fails here with its reason, and the
// content is made durable before the file is put in place: a failed write must never reach
// commit(), which would put a truncated file in place of the old one.
std::optional<Files::Echec> FileWriting::write(const QString &path, const std::function<Piece(QByteArray &)> &next,
                                               bool *givenUp)
{
    if (givenUp)
        *givenUp = false;
    survivreALaLimiteDeTaille();
    if (std::optional<Files::Echec> refused = refusal(path))
        return refused;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    QByteArray piece;
    for (;;) {
        piece.truncate(0); // the room stays for the next piece
        const Piece answer = next(piece);
        if (answer == Piece::GiveUp) {
            file.cancelWriting();
            if (givenUp)
                *givenUp = true;
            return std::nullopt;
        }
        errno = 0;
        if (file.write(piece) != piece.size()) {
            const QString reason = Files::raisonSysteme(errno, file.errorString());
            file.cancelWriting();
            return failure(reason);
        }
        if (answer == Piece::Last)
            break;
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
