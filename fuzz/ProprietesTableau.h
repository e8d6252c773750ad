#pragma once

// What must hold for any SubRip text read into the subtitle table. Shared by the fuzz target
// and the regression tests; each check answers the first fault found, or an empty text. The
// application object and scripted system services must exist (the bad-time messages go to
// them).

#include "platform/Text.h"
#include "platform/gui/FakeSystemServices.h"
#include "shell/App.h"
#include "table/Wtableau.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace ProprietesTableau {

inline QString decrire(const ModeleTableau::Ligne &l)
{
    return QStringLiteral("%1 %2 --> %3 [%4]")
        .arg(l.cellule(ModeleTableau::Numero), l.cellule(ModeleTableau::Debut),
             l.cellule(ModeleTableau::Fin), l.cellule(ModeleTableau::Texte));
}

// The normalised form: non-empty texts, valid time texts, rows in order of start, numbered
// 1..n.
inline QString normalise(const ModeleTableau &m)
{
    const QList<ModeleTableau::Ligne> &lignes = m.toutesLesLignes();
    for (int32_t row = 0; row < lignes.size(); ++row) {
        const ModeleTableau::Ligne &l = lignes.at(row);
        if (l.cellule(ModeleTableau::Texte).isEmpty()
            || !FTime::isValidText(l.cellule(ModeleTableau::Debut))
            || !FTime::isValidText(l.cellule(ModeleTableau::Fin))
            || l.cellule(ModeleTableau::Numero) != QString::number(row + 1))
            return QStringLiteral("row %1 not normalised: %2").arg(row).arg(decrire(l));
        if (row > 0 && m.debutEnSecondes(row) < m.debutEnSecondes(row - 1))
            return QStringLiteral("row %1 starts before the row before it: %2").arg(row).arg(decrire(l));
    }
    return QString();
}

inline bool egales(const ModeleTableau::Ligne &a, const ModeleTableau::Ligne &b)
{
    return a == b;
}

// The input is "<offset>\n<SubRip text>": an empty first line reads with no offset.
inline QString verifier(const QByteArray &bytes)
{
    const qsizetype eol = bytes.indexOf('\n');
    const QString offsetLine = QString::fromUtf8(bytes.left(eol < 0 ? bytes.size() : eol));
    const QString text = Text::toLineFeeds(eol < 0 ? QString() : QString::fromUtf8(bytes.mid(eol + 1)));
    std::optional<FTime> offset;
    if (!offsetLine.isEmpty())
        offset = FTime(offsetLine);

    App *app = App::instance();
    ModeleTableau *m = Wtableau::instance()->LBst->modele();
    if (auto *fake = dynamic_cast<FakeSystemServices *>(SystemServices::instance()))
        fake->messages.clear();

    app->parseSRT(text, true, offset);
    if (!app->parsed)
        return QStringLiteral("still parsing after the read");
    QString fault = normalise(*m);
    if (!fault.isEmpty())
        return fault;

    // What the writer wrote reads back as the same rows, once the first start is past the
    // threshold that the normalisation moves a first start to.
    const QList<ModeleTableau::Ligne> lues = m->toutesLesLignes();
    if (lues.isEmpty() || m->debutEnSecondes(0) <= 0.1)
        return QString();
    app->parseSRT(app->unParse(), true);
    const QList<ModeleTableau::Ligne> &relues = m->toutesLesLignes();
    if (relues.size() != lues.size())
        return QStringLiteral("%1 rows written, %2 read back").arg(lues.size()).arg(relues.size());
    for (qsizetype row = 0; row < lues.size(); ++row) {
        if (!egales(lues.at(row), relues.at(row)))
            return QStringLiteral("written %1, read back %2").arg(decrire(lues.at(row)), decrire(relues.at(row)));
    }
    return QString();
}

} // namespace ProprietesTableau
