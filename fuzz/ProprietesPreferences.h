#pragma once

// What must hold for any preferences file the program reads. Shared by the fuzz target and the
// regression tests; each check answers the first fault found, or an empty text. The preferences
// folder must be a temporary one: the checks write the preferences file.

#include "platform/Paths.h"
#include "settings/Globales.h"
#include "settings/PreferencesReader.h"
#include "settings/SavableEntity.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cmath>

namespace ProprietesPreferences {

// The defaults, then the file over them, as at start-up.
inline void lire(const QByteArray &xml)
{
    Globales::defaultGlobales();
    Globales::Glo_AskFramerateAtEachLaunch = false;
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    PreferencesReader().parse(&buffer);
}

// The file the program writes from the present settings; empty when writing failed.
inline QByteArray ecrire()
{
    if (!Globales::writeGlobales())
        return QByteArray();
    QFile file(Paths::preferencesFile(Globales::preferencesFileName()));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool sansChampNegatif(const FTime &t)
{
    return t.heures() >= 0 && t.minutes() >= 0 && t.secondes() >= 0 && t.millisecondes() >= 0;
}

// Settings whose text form reads back as themselves: a time code with a negative field, or a
// frame rate that is not a finite number, has none.
inline bool transportables()
{
    using G = Globales;
    for (const FTime *t : {&G::Glo_DureeMaxDeuxLignes, &G::Glo_DureeMaxUneLignes, &G::Glo_DureeMinDeuxLignes,
                           &G::Glo_DureeMinUneLignes, &G::Glo_EspacementMinimum}) {
        if (!sansChampNegatif(*t))
            return false;
    }
    return std::isfinite(G::Glo_MasterFPS);
}

inline QString verifier(const QByteArray &bytes)
{
    lire(bytes);
    // The windows read the geometry entries 0 .. 38 unchecked; the writer needs an encoding.
    const qsizetype entries = Globales::Glo_EmplacementDesFenetres.size();
    if (entries < Globales::EmplacementsCount || entries > SavableEntity::MaxEntries)
        return QStringLiteral("window geometry list of %1 entries").arg(entries);
    if (!Globales::Glo_MasterEncoding.isValid())
        return QStringLiteral("no encoding after reading");

    const bool exact = transportables();
    const QByteArray first = ecrire();
    if (first.isEmpty())
        return QStringLiteral("preferences not written");
    lire(first);
    const QByteArray second = ecrire();
    if (exact && second != first)
        return QStringLiteral("the file written does not read back the same:\n%1\n%2")
            .arg(QString::fromUtf8(first), QString::fromUtf8(second));
    if (!exact) {
        // Once written, the settings have a text form: the next round changes nothing.
        lire(second);
        const QByteArray third = ecrire();
        if (third != second)
            return QStringLiteral("the file written twice does not read back the same:\n%1\n%2")
                .arg(QString::fromUtf8(second), QString::fromUtf8(third));
    }
    return QString();
}

} // namespace ProprietesPreferences
