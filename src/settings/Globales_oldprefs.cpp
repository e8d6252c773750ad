/*
 * Carries settings over from the older preferences files. The two oldest files are deleted unread.
 * The binary one is read field by field into Globales and then deleted, and the defaults are set
 * instead when it is absent. The binary file is read through an in-memory buffer, so QDataStream
 * never blocks on the file itself.
 */
#include "settings/Globales.h"

#include "platform/Files.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

namespace {

// The old binary preferences: fixed-width fields, 121 bytes, no header.
void readOldBinaryPrefs(QIODevice &file)
{
    using G = Globales;
    // QDataStream reads big-endian by default; the fields add up to 2 + 1 + 5 × 8 + 2 × 4 + 35 × 2
    // = 121 bytes.
    QDataStream in(&file);
    qint16 launches = 0;
    quint8 constraints = 0;
    in >> launches >> constraints;
    G::Glo_LancementsAvantIncitation = launches;
    G::Glo_ActiverContraintes = constraints != 0;
    for (FTime *duration : {&G::Glo_DureeMaxDeuxLignes, &G::Glo_DureeMaxUneLignes, &G::Glo_DureeMinDeuxLignes,
                            &G::Glo_DureeMinUneLignes, &G::Glo_EspacementMinimum}) {
        double seconds = 0.0;
        in >> seconds;
        *duration = FTime(seconds);
    }
    qint32 maxChars = 0;
    qint32 minChars = 0;
    in >> maxChars >> minChars;
    G::Glo_NombreMaximumDeCaracteresParLigne = maxChars;
    G::Glo_NombreMinimumDeCaracteresParLigne = minChars;
    G::Glo_EmplacementDesFenetres.resize(35);
    for (int32_t &entry : G::Glo_EmplacementDesFenetres) {
        qint16 value = 0;
        in >> value; // a short file reads as 0
        entry = value;
    }
}

void removeIfPresent(const QString &name)
{
    const QString path = Paths::preferencesFile(name);
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace

void Globales::readAndDeleteOldPrefsFile()
{
    removeIfPresent(QStringLiteral("Quillet - Disposition des fenêtres"));
    removeIfPresent(QStringLiteral("Préférences Quillet v110"));
    const QString path = Paths::preferencesFile(QStringLiteral("Préférences Quillet v110b"));
    // An empty path means no Preferences folder could be named; in both cases there is nothing to
    // carry over.
    if (path.isEmpty() || !QFile::exists(path)) {
        defaultGlobales();
        return;
    }
    // Only a regular file is read; a FIFO or a device is not waited for.
    QByteArray octets;
    if (Files::lire(path, octets) == Files::Lecture::Lu) {
        QBuffer file(&octets);
        file.open(QIODevice::ReadOnly);
        readOldBinaryPrefs(file);
    }
    // The file is removed even when it could not be read, so it is tried at most once.
    QFile::remove(path);
}
