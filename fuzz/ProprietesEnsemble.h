#pragma once

// What must hold for any subtitle file text read into a subtitle set. Shared by the fuzz
// target and the regression tests; each check answers the first fault found, or an empty text.

#include "model/EnsembleSousTitres.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cmath>

namespace ProprietesEnsemble {

// The input is "<rate>\n<subtitle file text>". The rate line gives the frame rate; a rate line
// beginning with "?" gives it through the callback instead (the rate argument is then 0).
struct Entree {
    double rate = 0.0;
    bool parDemande = false;
    QString texte;
};

inline Entree lireEntree(const QByteArray &bytes)
{
    Entree in;
    const qsizetype eol = bytes.indexOf('\n');
    QString rateLine = QString::fromUtf8(bytes.left(eol < 0 ? bytes.size() : eol));
    in.texte = Text::toLineFeeds(eol < 0 ? QString() : QString::fromUtf8(bytes.mid(eol + 1)));
    in.parDemande = rateLine.startsWith(u'?');
    in.rate = Numbers::Val(in.parDemande ? QStringView(rateLine).mid(1) : QStringView(rateLine));
    return in;
}

inline bool sansHeureNegative(const FTime &t)
{
    return t.heures() >= 0 && t.minutes() >= 0 && t.secondes() >= 0 && t.millisecondes() >= 0;
}

// Times that print as text that reads back, and texts without an empty line: what a SubRip
// writer can carry unchanged.
inline bool transportable(const EnsembleSousTitres &set)
{
    for (int32_t n = 1; n <= set.count(); ++n) {
        const SousTitre *st = set.get(n);
        const QString &t = st->getTexte();
        if (!sansHeureNegative(st->getDebut()) || !sansHeureNegative(st->getFin())
            || t.contains(QLatin1String("\n\n")) || t.startsWith(u'\n') || t.endsWith(u'\n'))
            return false;
    }
    return true;
}

inline QString decrire(const SousTitre &st)
{
    return QStringLiteral("%1 %2 --> %3 [%4]")
        .arg(st.getNumero())
        .arg(st.getDebut().tag(), st.getFin().tag(), st.getTexte());
}

inline QString ordonneEtNumerote(const EnsembleSousTitres &set)
{
    if (set.count() < 0 || set.get(0) || set.get(set.count() + 1))
        return QStringLiteral("numbers outside 1..count answer a subtitle");
    double previous = -INFINITY;
    for (int32_t n = 1; n <= set.count(); ++n) {
        const SousTitre *st = set.get(n);
        if (!st)
            return QStringLiteral("no subtitle %1 of %2").arg(n).arg(set.count());
        if (st->getNumero() != n)
            return QStringLiteral("subtitle at %1 is numbered: %2").arg(n).arg(decrire(*st));
        const double start = st->getDebut().toutEnSecondes();
        if (start < previous)
            return QStringLiteral("subtitle %1 starts before the one before it").arg(n);
        previous = start;
        if (!(st->getDuree().toutEnSecondes() > 0))
            return QStringLiteral("duration not positive: %1").arg(decrire(*st));
    }
    return QString();
}

// Writing a set as SubRip and reading it back gives the same subtitles in the same order,
// those with equal starts included.
inline QString relu(const EnsembleSousTitres &set)
{
    if (set.count() == 0 || !transportable(set))
        return QString();
    const EnsembleSousTitres back(set.formater(SousTitre::TypeSubRip, 0.0), 0.0);
    if (back.count() != set.count())
        return QStringLiteral("%1 subtitles written, %2 read back").arg(set.count()).arg(back.count());
    for (int32_t n = 1; n <= set.count(); ++n) {
        const SousTitre *a = set.get(n);
        const SousTitre *b = back.get(n);
        if (a->getDebut() != b->getDebut() || a->getFin() != b->getFin() || a->getTexte() != b->getTexte())
            return QStringLiteral("written %1, read back %2").arg(decrire(*a), decrire(*b));
    }
    return QString();
}

inline QString verifier(const QByteArray &bytes)
{
    const Entree in = lireEntree(bytes);
    int demandes = 0;
    EnsembleSousTitres::DemandeFramesParSeconde demande;
    if (in.parDemande)
        demande = [&] { ++demandes; return in.rate; };
    const EnsembleSousTitres set(in.texte, in.parDemande ? 0.0 : in.rate, demande);

    QStringView text(in.texte);
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    const int attendues = in.parDemande && text.startsWith(u'{') ? 1 : 0;
    if (demandes != attendues)
        return QStringLiteral("frame rate asked %1 times instead of %2").arg(demandes).arg(attendues);
    QString fault = ordonneEtNumerote(set);
    if (fault.isEmpty())
        fault = relu(set);
    return fault;
}

} // namespace ProprietesEnsemble
