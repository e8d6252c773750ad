#pragma once

#include <QByteArray>
#include <QString>

// Reading whole files without ever blocking on something that is not a regular file.
namespace Files {

enum class Lecture {
    Lu,          // the whole content was read
    PasOrdinaire, // a folder, a device, a FIFO, a socket: refused, nothing read
    Echec,       // the system refused to open or read it; `raison` says why
};

// Reads the whole regular file. Anything else is refused without reading and without waiting
// (a FIFO with no writer, a device that never ends): the file is opened without blocking and
// the opened descriptor itself is examined, so a file replaced in between is refused too.
Lecture lire(const QString &path, QByteArray &octets, QString *raison = nullptr);

} // namespace Files
