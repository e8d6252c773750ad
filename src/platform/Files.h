#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

// Reading whole files without ever blocking on something that is not a regular file, and the
// one check of what stands at a path that reading and writing share.
namespace Files {

// What a path leads to, symbolic links followed.
enum class Nature { Dossier, Peripherique, Tube, Socket, Autre };

// Something that is not a regular file: what it is, and where the symbolic link at the path
// leads when the path is one (empty otherwise).
struct NonOrdinaire {
    Nature nature = Nature::Autre;
    QString cible;
};

// Why a file was not read or written: it is not a regular file, or the system refused.
struct Echec {
    std::optional<NonOrdinaire> nonOrdinaire;
    QString raison; // the system's words, when it is a regular file or nothing
};

// What the path leads to when that is not a regular file; none when it is a regular file, a
// link to one, or nothing (a link to nothing included).
std::optional<NonOrdinaire> nonOrdinaire(const QString &path);

// The system's words for an error number; `sinon` when the number is 0.
QString raisonSysteme(int erreur, const QString &sinon = QString());

enum class Lecture {
    Lu,           // the whole content was read
    PasOrdinaire, // a folder, a device, a FIFO, a socket: refused, nothing read
    Echec,        // the system refused to open or read it
    TropGrand,    // larger than the caller can hold, or than the memory the process can get
};

// What the caller needs to hold the file: files over `tailleMax` bytes are refused, and so are
// files for which the process cannot get `memoireParOctet` bytes for each byte of the file
// (the bytes read included). Both are refused before anything is read.
struct Limites {
    qint64 tailleMax = std::numeric_limits<qint64>::max();
    int memoireParOctet = 1;
};

// Reads the whole regular file. Anything else is refused without reading and without waiting
// (a FIFO with no writer, a device that never ends): the file is opened without blocking and
// the opened descriptor itself is examined, so a file replaced in between is refused too.
// `echec`, when given, says why a file was not read. A file too large for the limits, or whose
// bytes cannot be given memory, answers TropGrand with nothing read.
Lecture lire(const QString &path, QByteArray &octets, Echec *echec = nullptr, const Limites &limites = {});

// The same reading, with the same refusals and limits, for a file worked on as it is read:
// `taille` is called once with the file's size before anything is read, then `morceau` with
// its bytes in order, in pieces that are all full but the last (an empty file gives one empty
// piece). The view is valid during the call only; a call that answers false ends the reading
// there, with Lu. A file that grows beyond the limits while it is read, or memory that runs out
// in the calls (std::bad_alloc), answers TropGrand.
Lecture lireParMorceaux(const QString &path, const std::function<void(qint64)> &taille,
                        const std::function<bool(QByteArrayView)> &morceau, Echec *echec = nullptr,
                        const Limites &limites = {});

} // namespace Files
