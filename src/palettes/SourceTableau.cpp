#include "palettes/SourceTableau.h"

#include "table/TexteSubRip.h"

#include <algorithm>

namespace {

// The characters and the lines of a row's block: number, times, text lines, empty line.
qsizetype longueurBloc(const LigneSousTitre &l)
{
    return l.longueurCellule(LigneSousTitre::Numero) + l.longueurCellule(LigneSousTitre::Debut)
           + l.longueurCellule(LigneSousTitre::Fin) + l.texte().size() + 9;
}

qsizetype lignesBloc(const LigneSousTitre &l)
{
    return l.texte().count(u'\n') + 4;
}

} // namespace

SourceTableau::SourceTableau(const QList<LigneSousTitre> &lignes)
    : lignesI(lignes)
{
    debutsI.reserve(size_t(lignes.size() / kPas + 1));
    premieresI.reserve(size_t(lignes.size() / kPas + 1));
    qsizetype debut = 0;
    qsizetype ligne = 0;
    for (qsizetype r = 0; r < lignesI.size(); ++r) {
        const LigneSousTitre &l = lignesI.at(r);
        if (r % kPas == 0) {
            debutsI.push_back(debut);
            premieresI.push_back(ligne);
        }
        debut += longueurBloc(l);
        ligne += lignesBloc(l);
    }
    tailleI = debut;
    nombreI = ligne + 1; // the empty line after the last line end
}

QString SourceTableau::bloc(qsizetype rang) const
{
    QString out;
    TexteSubRip::ajouterBloc(out, lignesI.at(rang));
    return out;
}

SourceTableau::Bloc SourceTableau::blocOu(qsizetype cle, bool parLigne) const
{
    const std::vector<qsizetype> &reperes = parLigne ? premieresI : debutsI;
    const size_t c = size_t(std::upper_bound(reperes.begin(), reperes.end(), cle) - reperes.begin()) - 1;
    Bloc b{qsizetype(c) * kPas, debutsI[c], premieresI[c]};
    for (;;) {
        const LigneSousTitre &l = lignesI.at(b.rang);
        const qsizetype lignes = lignesBloc(l);
        const qsizetype longueur = longueurBloc(l);
        if (cle < (parLigne ? b.ligne + lignes : b.debut + longueur))
            return b;
        b.ligne += lignes;
        b.debut += longueur;
        ++b.rang;
    }
}

qsizetype SourceTableau::debutDansLeBloc(const QString &bloc, qsizetype j)
{
    qsizetype p = 0;
    for (; j > 0; --j)
        p = bloc.indexOf(u'\n', p) + 1;
    return p;
}

qsizetype SourceTableau::debutLigne(qsizetype k) const
{
    if (k >= nombreI - 1)
        return tailleI;
    const Bloc b = blocOu(k, true);
    return b.debut + debutDansLeBloc(bloc(b.rang), k - b.ligne);
}

qsizetype SourceTableau::finLigne(qsizetype k) const
{
    if (k >= nombreI - 1)
        return tailleI;
    const Bloc b = blocOu(k, true);
    const QString texte = bloc(b.rang);
    return b.debut + texte.indexOf(u'\n', debutDansLeBloc(texte, k - b.ligne));
}

qsizetype SourceTableau::ligneDe(qsizetype index) const
{
    if (index >= tailleI)
        return nombreI - 1;
    const Bloc b = blocOu(index, false);
    return b.ligne + QStringView(bloc(b.rang)).left(index - b.debut).count(u'\n');
}

QString SourceTableau::extrait(qsizetype debut, qsizetype n) const
{
    debut = std::clamp<qsizetype>(debut, 0, tailleI);
    n = std::clamp<qsizetype>(n, 0, tailleI - debut);
    if (n == 0)
        return QString();
    const Bloc b = blocOu(debut, false);
    const qsizetype decalage = debut - b.debut;
    QString out;
    out.reserve(decalage + n + 64);
    for (qsizetype r = b.rang; r < lignesI.size() && out.size() < decalage + n; ++r)
        TexteSubRip::ajouterBloc(out, lignesI.at(r));
    return out.mid(decalage, n);
}

QString SourceTableau::texte() const
{
    return TexteSubRip::texte(lignesI);
}

qsizetype SourceTableau::plusLongueLigne(qsizetype plafond) const
{
    if (plusLongueI >= 0)
        return std::min(plusLongueI, plafond);
    // Measured when first asked: the lines of a text no longer than the longest so far are
    // not read.
    qsizetype plus = 0;
    for (const LigneSousTitre &l : lignesI) {
        plus = std::max({plus, l.longueurCellule(LigneSousTitre::Numero),
                         l.longueurCellule(LigneSousTitre::Debut) + 5 + l.longueurCellule(LigneSousTitre::Fin)});
        const QString &t = l.texte();
        if (t.size() <= plus)
            continue;
        for (qsizetype debut = 0;;) {
            const qsizetype fin = t.indexOf(u'\n', debut);
            plus = std::max(plus, (fin < 0 ? t.size() : fin) - debut);
            if (fin < 0 || plus >= plafond)
                break;
            debut = fin + 1;
        }
        if (plus >= plafond)
            break;
    }
    plusLongueI = plus >= plafond ? -1 : plus;
    return std::min(plus, plafond);
}
