#pragma once

#include "platform/Files.h"

#include <QString>

// The messages that name a file that could not be read or written and say why, in the words
// of the message table: the same wording for the same reason whichever way the file was used.
namespace MessagesFichiers {

// What stands at the path instead of a regular file, where its link leads included.
QString pasOrdinaire(const Files::NonOrdinaire &quoi);

// Why the file was not read or written.
QString raison(const Files::Echec &echec);

QString lecture(const QString &path, const Files::Echec &echec);
QString ecriture(const QString &path, const Files::Echec &echec);

// The second part of a split not written, after the first part was written to `premiere`.
QString secondePartieNonEcrite(const QString &path, const Files::Echec &echec, const QString &premiere);

} // namespace MessagesFichiers
