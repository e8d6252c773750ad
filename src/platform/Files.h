#pragma once

#include <QByteArray>
#include <QString>

#include <limits>

// Reading whole files without ever blocking on something that is not a regular file.
namespace Files {

enum class Lecture {
    Lu,          // the whole content was read
    PasOrdinaire, // a folder, a device, a FIFO, a socket: refused, nothing read
    Echec,       // the system refused to open or read it; `raison` says why
    TropGrand,   // larger than the caller can hold, or than the memory the process can get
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
// A file too large for the limits, or whose bytes cannot be given memory, answers TropGrand
// with nothing read.
Lecture lire(const QString &path, QByteArray &octets, QString *raison = nullptr, const Limites &limites = {});

} // namespace Files
