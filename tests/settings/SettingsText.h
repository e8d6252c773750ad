/*
 * Turns the program's global settings into plain text so that tables of test cases can name a
 * setting and its expected value as strings. settingText reads the current value of one Globales
 * field by name. settingNames fixes the order in which the settings are read, so lists built from
 * it can be compared entry by entry. emplacementsText builds the text that the geometry list is
 * expected to produce, so it can be compared with settingText's output for that list.
 */
#pragma once

#include "platform/Numbers.h"
#include "settings/Globales.h"

#include <QStringList>

// The value of a setting as text, so that tables of cases can name settings and values.
// "size of Glo_EmplacementDesFenetres" gives the number of entries of the geometry list.
inline QString settingText(const QString &name)
{
    using G = Globales;
    // Booleans become "True" or "False" with a capital letter, and tables of cases must spell them
    // that way.
    auto boolText = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    // The geometry list becomes its entries joined by commas with no spaces, so {10, 20, 30} gives
    // "10,20,30".
    if (name == QLatin1String("Glo_EmplacementDesFenetres")) {
        QStringList entries;
        for (int32_t e : G::Glo_EmplacementDesFenetres)
            entries << QString::number(e);
        return entries.join(',');
    }
    if (name == QLatin1String("size of Glo_EmplacementDesFenetres"))
        return QString::number(G::Glo_EmplacementDesFenetres.size());
    if (name == QLatin1String("Glo_ActiverContraintes"))
        return boolText(G::Glo_ActiverContraintes);
    if (name == QLatin1String("Glo_AskEncodingAtEachLaunch"))
        return boolText(G::Glo_AskEncodingAtEachLaunch);
    if (name == QLatin1String("Glo_AskFramerateAtEachLaunch"))
        return boolText(G::Glo_AskFramerateAtEachLaunch);
    // Durations use their tag text, of the form "00:00:00,250", which the dialog tests compare
    // against directly.
    if (name == QLatin1String("Glo_DureeMaxDeuxLignes"))
        return G::Glo_DureeMaxDeuxLignes.tag();
    if (name == QLatin1String("Glo_DureeMaxUneLignes"))
        return G::Glo_DureeMaxUneLignes.tag();
    if (name == QLatin1String("Glo_DureeMinDeuxLignes"))
        return G::Glo_DureeMinDeuxLignes.tag();
    if (name == QLatin1String("Glo_DureeMinUneLignes"))
        return G::Glo_DureeMinUneLignes.tag();
    if (name == QLatin1String("Glo_EspacementMinimum"))
        return G::Glo_EspacementMinimum.tag();
    if (name == QLatin1String("Glo_LancementsAvantIncitation"))
        return QString::number(G::Glo_LancementsAvantIncitation);
    // The encoding is named by its internet name, such as "UTF-8" or "ISO-8859-1", the same text
    // the encoding combo boxes list.
    if (name == QLatin1String("Glo_MasterEncoding"))
        return G::Glo_MasterEncoding.internetName();
    if (name == QLatin1String("Glo_NombreMaximumDeCaracteresParLigne"))
        return QString::number(G::Glo_NombreMaximumDeCaracteresParLigne);
    if (name == QLatin1String("Glo_NombreMinimumDeCaracteresParLigne"))
        return QString::number(G::Glo_NombreMinimumDeCaracteresParLigne);
    // The frame rate goes through Numbers::Str, so a stored 25.0 reads "25" and 29.97 reads
    // "29.97".
    if (name == QLatin1String("Glo_MasterFPS"))
        return Numbers::Str(G::Glo_MasterFPS);
    // An unknown name gives text that matches no real value, so a misspelt name in a table fails
    // its comparison instead of passing.
    return QStringLiteral("unknown setting ") + name;
}

// The fourteen settings in the order of the preferences file.
inline QStringList settingNames()
{
    return {QStringLiteral("Glo_EmplacementDesFenetres"), QStringLiteral("Glo_ActiverContraintes"),
            QStringLiteral("Glo_DureeMaxDeuxLignes"), QStringLiteral("Glo_DureeMaxUneLignes"),
            QStringLiteral("Glo_DureeMinDeuxLignes"), QStringLiteral("Glo_DureeMinUneLignes"),
            QStringLiteral("Glo_EspacementMinimum"), QStringLiteral("Glo_LancementsAvantIncitation"),
            QStringLiteral("Glo_MasterEncoding"), QStringLiteral("Glo_NombreMaximumDeCaracteresParLigne"),
            QStringLiteral("Glo_NombreMinimumDeCaracteresParLigne"), QStringLiteral("Glo_AskEncodingAtEachLaunch"),
            QStringLiteral("Glo_MasterFPS"), QStringLiteral("Glo_AskFramerateAtEachLaunch")};
}

// The default geometry list as text, with some leading entries replaced.
inline QString emplacementsText(const QList<int32_t> &leading, qsizetype size = 39)
{
    QStringList entries;
    const QList<int32_t> &defaults = Globales::defaultEmplacements();
    // Positions past the leading list take the default entry, and positions past the defaults take
    // 0. For example, leading {5, 6} with size 4 gives "5,6," followed by defaults 2 and 3.
    for (qsizetype i = 0; i < size; ++i)
        entries << QString::number(i < leading.size() ? leading.at(i) : defaults.value(i, 0));
    return entries.join(',');
}
