#include "platform/Files.h"

#include "platform/LargeBuffers.h"
#include "platform/MemoryRoom.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <cerrno>
#include <new>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the path leads to, from the mode of what it leads to; none for a regular file.
std::optional<Files::NonOrdinaire> selonLeMode(const QString &path, mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    Files::NonOrdinaire quoi;
    if (S_ISDIR(mode))
        quoi.nature = Files::Nature::Dossier;
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        quoi.nature = Files::Nature::Peripherique;
    else if (S_ISFIFO(mode))
        quoi.nature = Files::Nature::Tube;
    else if (S_ISSOCK(mode))
        quoi.nature = Files::Nature::Socket;
    const QFileInfo info(path);
    if (info.isSymLink())
        quoi.cible = info.canonicalFilePath();
    return quoi;
}

class Descripteur
{
public:
    explicit Descripteur(int fd) : m_fd(fd) {}
    ~Descripteur()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descripteur(const Descripteur &) = delete;
    Descripteur &operator=(const Descripteur &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace Files {

std::optional<NonOrdinaire> nonOrdinaire(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return selonLeMode(path, info.st_mode);
}

QString raisonSysteme(int erreur, const QString &sinon)
{
    return erreur != 0 ? QString::fromLocal8Bit(std::strerror(erreur)) : sinon;
}

namespace {

// The regular file at the path, open without blocking, and its size then; refused as `lire`
// refuses it otherwise, with `fd` -1.
struct Ouvert {
    int fd = -1;
    qint64 taille = 0;
};

Lecture ouvrir(const QString &path, Ouvert &ouvert, Echec *pourquoi, const Limites &limites)
{
    const auto echec = [&](int error) {
        if (ouvert.fd >= 0)
            ::close(ouvert.fd);
        ouvert.fd = -1;
        if (pourquoi)
            *pourquoi = Echec{std::nullopt, raisonSysteme(error)};
        return Lecture::Echec;
    };
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO that no program writes to would otherwise wait forever.
    ouvert.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (ouvert.fd < 0)
        return echec(errno);
    struct stat info {};
    if (::fstat(ouvert.fd, &info) != 0)
        return echec(errno);
    const auto refuser = [&](Lecture lecture) {
        ::close(ouvert.fd);
        ouvert.fd = -1;
        return lecture;
    };
    if (std::optional<NonOrdinaire> quoi = selonLeMode(path, info.st_mode)) {
        if (pourquoi)
            *pourquoi = Echec{quoi, QString()};
        return refuser(Lecture::PasOrdinaire);
    }
    const qint64 taille = qint64(info.st_size);
    const qint64 fois = std::max(1, limites.memoireParOctet);
    const qint64 besoin = taille > std::numeric_limits<qint64>::max() / fois ? std::numeric_limits<qint64>::max()
                                                                            : taille * fois;
    if (taille > limites.tailleMax || (taille > 0 && !MemoryRoom::fits(besoin)))
        return refuser(Lecture::TropGrand);
    ouvert.taille = taille;
    return Lecture::Lu;
}

// Bytes read at once from a file given in pieces: small enough to stay in the processor's
// cache while they are worked on.
constexpr qsizetype kTaillePiece = 256 * 1024;

// Reads into `buffer` until it is full or the file ends, through interruptions; answers how
// many bytes, or -1 with errno telling why.
qsizetype remplir(int fd, char *buffer, qsizetype taille)
{
    qsizetype lus = 0;
    while (lus < taille) {
        const ssize_t n = ::read(fd, buffer + lus, size_t(taille - lus));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        lus += n;
    }
    return lus;
}

} // namespace

Lecture lire(const QString &path, QByteArray &octets, Echec *pourquoi, const Limites &limites)
{
    octets.clear();
    Ouvert ouvert;
    if (const Lecture refus = ouvrir(path, ouvert, pourquoi, limites); refus != Lecture::Lu)
        return refus;
    const Descripteur file(ouvert.fd);
    const auto echec = [&](int error) {
        if (pourquoi)
            *pourquoi = Echec{std::nullopt, raisonSysteme(error)};
        return Lecture::Echec;
    };
    const qint64 taille = ouvert.taille;

    // The size is a hint: a file that grows or shrinks meanwhile is read to its end, while
    // it stays within the limits.
    QByteArray data;
    try {
        data.resize(qsizetype(taille) + 1);
    } catch (const std::bad_alloc &) {
        return Lecture::TropGrand;
    }
    LargeBuffers::preferLargePages(data.constData(), data.size());
    qsizetype lus = 0;
    for (;;) {
        if (lus == data.size()) {
            if (lus > limites.tailleMax)
                return Lecture::TropGrand;
            try {
                data.resize(data.size() + data.size() / 2 + 4096);
            } catch (const std::bad_alloc &) {
                return Lecture::TropGrand;
            }
        }
        const qsizetype voulus = data.size() - lus;
        const qsizetype n = remplir(file.fd(), data.data() + lus, voulus);
        if (n < 0)
            return echec(errno);
        lus += n;
        if (n < voulus)
            break; // the end of the file
    }
    if (lus > limites.tailleMax)
        return Lecture::TropGrand;
    data.truncate(lus);
    octets = std::move(data);
    return Lecture::Lu;
}

Lecture lireParMorceaux(const QString &path, const std::function<void(qint64)> &taille,
                        const std::function<bool(QByteArrayView)> &morceau, Echec *pourquoi,
                        const Limites &limites)
{
    Ouvert ouvert;
    if (const Lecture refus = ouvrir(path, ouvert, pourquoi, limites); refus != Lecture::Lu)
        return refus;
    const Descripteur file(ouvert.fd);
    try {
        taille(ouvert.taille);
        const std::unique_ptr<char[]> piece(new char[size_t(kTaillePiece)]);
        qint64 total = 0;
        bool fin = false;
        while (!fin) {
            // Filled whole unless the file ends: only the last piece is short.
            const qsizetype lus = remplir(file.fd(), piece.get(), kTaillePiece);
            if (lus < 0) {
                if (pourquoi)
                    *pourquoi = Echec{std::nullopt, raisonSysteme(errno)};
                return Lecture::Echec;
            }
            fin = lus < kTaillePiece;
            total += lus;
            if (total > limites.tailleMax)
                return Lecture::TropGrand;
            if ((lus > 0 || total == 0) && !morceau(QByteArrayView(piece.get(), lus)))
                break;
        }
    } catch (const std::bad_alloc &) {
        return Lecture::TropGrand;
    }
    return Lecture::Lu;
}

} // namespace Files
