// Search and replace in the subtitle texts, and the readability rules with the row colours.
#include "table/Wtableau.h"

#include "model/Localizables.h"
#include "platform/Text.h"
#include "settings/Globales.h"
#include "shell/App.h"

#include <algorithm>

namespace {

// The QString index of the first occurrence of `needle` at or after `from`, with exact case
// or by the program's rule for ignoring case; -1 when there is none.
qsizetype chercher(const QString &text, const QString &needle, qsizetype from, bool respecterCasse)
{
    if (needle.isEmpty())
        return -1;
    return respecterCasse ? text.indexOf(needle, from, Qt::CaseSensitive)
                          : Text::indexOfIgnoringCase(text, needle, from);
}

// The number of characters between two QString indices of a text (a surrogate pair is one).
qsizetype caracteresEntre(const QString &text, qsizetype from, qsizetype to)
{
    qsizetype n = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (!text.at(i).isLowSurrogate())
            ++n;
    }
    return n;
}

// The characters of a line as Text::length counts them, counted no further than borne + 1:
// the rules only compare the count with bounds up to borne.
qsizetype longueurBornee(QStringView ligne, qsizetype borne)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < ligne.size() && count <= borne; ++count) {
        const bool paire = ligne[i].isHighSurrogate() && i + 1 < ligne.size() && ligne[i + 1].isLowSurrogate();
        i += paire ? 2 : 1;
    }
    return count;
}

// The index just after the character that begins at `index`.
qsizetype caractereSuivant(const QString &text, qsizetype index)
{
    if (index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate())
        return index + 2;
    return index + 1;
}

} // namespace

Wtableau::Occurrences Wtableau::search(const QString &texte, bool respecterCasse) const
{
    Occurrences hits;
    if (texte.isEmpty())
        return hits; // an empty text is found nowhere
    const ModeleTableau *m = LBst->modele();
    for (int32_t row = 0; row < m->ListCount(); ++row) {
        const QString &cell = m->toutesLesLignes()[row].texte();
        qsizetype index = chercher(cell, texte, 0, respecterCasse);
        qsizetype counted = 0; // QString index up to which characters are counted
        qsizetype position = 1;
        while (index >= 0) {
            position += caracteresEntre(cell, counted, index);
            counted = index;
            hits.append({row, int32_t(position)});
            index = chercher(cell, texte, caractereSuivant(cell, index), respecterCasse);
        }
    }
    return hits;
}

void Wtableau::replace(const QString &texte, const QString &remplacement, const Occurrences &hits,
                       bool respecterCasse)
{
    ModeleTableau *m = LBst->modele();
    const qsizetype ecart = Text::length(remplacement) - Text::length(texte);
    int32_t row = -1;
    QString cell;
    qsizetype decalage = 0; // characters the earlier replacements of the row have added
    qsizetype libre = 1;    // first character position not produced by a replacement
    // The changed texts are written at the end, with one signal for all of them.
    QList<int32_t> lignesChangees;
    QStringList textesChanges;
    auto ecrire = [&] {
        if (row >= 0 && cell != m->Cell(row, ModeleTableau::Texte)) {
            lignesChangees.append(row);
            textesChanges.append(cell);
        }
    };
    for (const Occurrence &hit : hits) {
        if (hit[0] < 0 || hit[0] >= m->ListCount() || hit[1] < 1)
            continue; // not a hit of this table
        if (hit[0] != row) {
            ecrire();
            row = hit[0];
            cell = m->Cell(row, ModeleTableau::Texte);
            decalage = 0;
            libre = 1;
        }
        const qsizetype position = hit[1] + decalage;
        // A hit that overlaps an occurrence replaced just before no longer stands as found.
        if (position < libre)
            continue;
        const qsizetype index = chercher(cell, texte, Text::indexFromPosition(cell, position),
                                         respecterCasse);
        if (index < 0)
            continue;
        cell.replace(index, texte.size(), remplacement);
        libre = Text::positionFromIndex(cell, index + remplacement.size());
        decalage += ecart;
    }
    ecrire();
    m->setCellules(ModeleTableau::Texte, lignesChangees, textesChanges);
    if (App *app = App::instance())
        app->soustitresmodifies();
}

QStringList Wtableau::verifierLisibilite(int32_t row) const
{
    const ModeleTableau *m = LBst->modele();
    if (row < 0 || row >= m->ListCount())
        return {};
    const FTime finPrecedente = row == 0 ? FTime() : FTime(m->Cell(row - 1, ModeleTableau::Fin));
    return verifierLisibilite(m->Cell(row, ModeleTableau::Texte),
                              FTime(m->Cell(row, ModeleTableau::Debut)),
                              FTime(m->Cell(row, ModeleTableau::Fin)), finPrecedente);
}

QStringList Wtableau::verifierLisibilite(const QString &texte, const FTime &debut, const FTime &fin,
                                         const std::optional<FTime> &finPrecedente)
{
    QStringList remarques;
    if (texte.isEmpty())
        return remarques;
    // The lines are looked at in place: a text of millions of characters is neither copied
    // nor counted whole each time its row is painted.
    const QStringView t(texte);
    const qsizetype saut1 = t.indexOf(Text::EndOfLine);
    const qsizetype saut2 = saut1 < 0 ? -1 : t.indexOf(Text::EndOfLine, saut1 + 1);
    const double duree = FTime(fin.toutEnSecondes() - debut.toutEnSecondes()).toutEnSecondes();

    if (finPrecedente && finPrecedente->toutEnSecondes() > 0) {
        const double ecart = debut.toutEnSecondes() - finPrecedente->toutEnSecondes();
        if (ecart < Globales::Glo_EspacementMinimum.toutEnSecondes())
            remarques << (ecart < 0 ? Localizables::Loc_Chevauchement()
                                    : Localizables::Loc_PasAssezEspaces());
    }
    if (saut2 >= 0) {
        remarques << Localizables::Loc_TropDeLignes();
        return remarques;
    }
    const bool deuxLignes = saut1 >= 0;
    const int32_t maxi = Globales::Glo_NombreMaximumDeCaracteresParLigne;
    const int32_t mini = Globales::Glo_NombreMinimumDeCaracteresParLigne;
    const qsizetype borne = std::max<qsizetype>({maxi, mini, 0});
    const qsizetype l1 = longueurBornee(deuxLignes ? t.left(saut1) : t, borne);
    const qsizetype l2 = deuxLignes ? longueurBornee(t.mid(saut1 + 1), borne) : 0;
    if (l1 > maxi)
        remarques << Localizables::Loc_TropDeCaracteresSurLaPremiereLigne();
    if (deuxLignes && l2 > maxi)
        remarques << Localizables::Loc_TropDeCaracteresSurLaDeuxiemeLigne();
    if (l1 < mini)
        remarques << Localizables::Loc_PasAssezDeCaracteresSurLaPremiereLigne();
    if (deuxLignes && l2 < mini)
        remarques << Localizables::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne();

    const FTime &dureeMin = deuxLignes ? Globales::Glo_DureeMinDeuxLignes : Globales::Glo_DureeMinUneLignes;
    const FTime &dureeMax = deuxLignes ? Globales::Glo_DureeMaxDeuxLignes : Globales::Glo_DureeMaxUneLignes;
    if (duree < dureeMin.toutEnSecondes())
        remarques << Localizables::Loc_TropCourt();
    if (duree > dureeMax.toutEnSecondes())
        remarques << Localizables::Loc_TropLong();
    return remarques;
}

QVariant Wtableau::LBst_CellTextPaint(int32_t row, int32_t) const
{
    if (!Globales::Glo_ActiverContraintes)
        return {};
    const QString remarques = verifierLisibilite(row).join(QLatin1Char(' '));
    if (remarques.isEmpty())
        return couleurSansRemarque();
    if (remarques.contains(Localizables::Loc_Chevauchement()))
        return couleurChevauchement();
    return couleurRemarque();
}
