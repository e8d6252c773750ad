// Search and replace in the subtitle texts, and the readability rules with the row colours.
#include "table/Wtableau.h"

#include "model/Localizables.h"
#include "platform/MemoryRoom.h"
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

// The list of hits, full, grows to about twice its size: the memory for that is asked first.
// Short of it, the search throws std::bad_alloc, the table as it was.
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
            if (hits.size() == hits.capacity())
                MemoryRoom::require(2 * qint64(sizeof(Occurrence)) * (hits.size() + 1));
            hits.append({row, int32_t(position)});
            index = chercher(cell, texte, caractereSuivant(cell, index), respecterCasse);
        }
    }
    return hits;
}

// Each row's new text is built once, from its text as it is in the table: the pieces between the
// replaced occurrences are copied and the replacement put between them. A hit is looked for from
// its position on (a later occurrence of the row stands in for a hit no longer found there); a
// hit that overlaps an occurrence just replaced no longer stands as found. A row whose hits are
// apart in the list, other rows' hits between them, starts again from its text as it was before
// the replacing.
namespace {
// Beside the characters: a text's own room (its header and the allocator's), and the row's
// place in the lists of the texts written at the end.
constexpr qint64 kPlaceTexte = 64 + qint64(sizeof(QString) + sizeof(int32_t));
// The table's signals and the searches that follow a replacing.
constexpr qint64 kPlaceRemplacement = qint64(4) << 20;
} // namespace

void Wtableau::replace(const QString &texte, const QString &remplacement, const Occurrences &hits,
                       bool respecterCasse)
{
    ModeleTableau *m = LBst->modele();
    const QList<ModeleTableau::Ligne> &lignes = m->toutesLesLignes();
    // A hit that is not one of this table is passed over; it does not end its row's run.
    auto horsTable = [&](const Occurrence &hit) {
        return hit[0] < 0 || hit[0] >= lignes.size() || hit[1] < 1;
    };
    // Calls ecrire(row, new text) for each row whose text changes, once per run of its hits.
    auto parcourir = [&](auto &&ecrire) {
        qsizetype k = 0;
        while (k < hits.size()) {
            if (horsTable(hits[k])) {
                ++k;
                continue;
            }
            const int32_t row = hits[k][0];
            const QString &source = lignes[row].texte();
            qsizetype fin = k; // the end of the row's run
            while (fin < hits.size() && (horsTable(hits[fin]) || hits[fin][0] == row))
                ++fin;
            QString cell;
            qsizetype copie = 0;    // QString index up to which the source is in `cell`
            qsizetype libre = 1;    // first character position of the source not yet replaced
            qsizetype index = 0;    // a QString index of the source and its character position,
            qsizetype position = 1; // walked forward as the hits go
            bool remplace = false;
            for (; k < fin; ++k) {
                const qsizetype voulue = hits[k][1];
                if (horsTable(hits[k]) || voulue < libre)
                    continue;
                if (voulue < position) {
                    index = 0;
                    position = 1;
                }
                while (position < voulue && index < source.size()) {
                    index = caractereSuivant(source, index);
                    ++position;
                }
                const qsizetype trouve = chercher(source, texte, index, respecterCasse);
                if (trouve < 0)
                    continue;
                if (!remplace) {
                    const qsizetype plus = std::max<qsizetype>(0, remplacement.size() - texte.size());
                    cell.reserve(source.size() + plus * (fin - k));
                    remplace = true;
                }
                cell.append(QStringView(source).sliced(copie, trouve - copie));
                cell.append(remplacement);
                copie = trouve + texte.size();
                // The position just after the occurrence.
                while (index < copie && index < source.size()) {
                    index = caractereSuivant(source, index);
                    ++position;
                }
                if (index > copie) { // the occurrence ends inside a surrogate pair
                    index = 0;
                    position = 1;
                    libre = Text::positionFromIndex(source, copie);
                } else {
                    libre = position;
                }
            }
            if (!remplace)
                continue;
            cell.append(QStringView(source).sliced(copie));
            if (cell != source)
                ecrire(row, std::move(cell));
        }
    };

    // Hits in row order, as a search gives them, visit each row once: its new text goes into the
    // table at once and its old text is let go. Otherwise the texts are written at the end.
    // The room the new texts take at most, each as long as its row's text with every hit
    // replaced by a longer replacement, is asked before any is made.
    bool enOrdre = true;
    int32_t avant = -1;
    const qint64 plus = std::max<qint64>(0, remplacement.size() - texte.size());
    qint64 place = kPlaceRemplacement;
    for (const Occurrence &hit : hits) {
        if (horsTable(hit))
            continue;
        if (hit[0] != avant)
            place += kPlaceTexte + qint64(sizeof(QChar)) * lignes[hit[0]].texte().size();
        place += qint64(sizeof(QChar)) * plus;
        enOrdre = enOrdre && hit[0] >= avant;
        avant = hit[0];
    }
    // Rows shared with another holder (the text view's source) are copied at the first write.
    if (!lignes.isDetached())
        place += qint64(sizeof(ModeleTableau::Ligne)) * lignes.size();
    MemoryRoom::require(place);
    if (enOrdre) {
        ModeleTableau::EcritureTextes ecriture(m); // one signal for all the rows written
        parcourir([&](int32_t row, QString &&nouveau) { ecriture.ecrire(row, std::move(nouveau)); });
    } else {
        QList<int32_t> lignesChangees;
        QStringList textesChanges;
        parcourir([&](int32_t row, QString &&nouveau) {
            lignesChangees.append(row);
            textesChanges.append(std::move(nouveau));
        });
        m->setCellules(ModeleTableau::Texte, lignesChangees, textesChanges);
    }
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
