#include "palettes/SourceTableau.h"

#include "table/TexteSubRip.h"

#include <algorithm>
#include <climits>

namespace {

// The characters and the lines of a row's block: number, times, text lines, empty line.
qsizetype longueurBloc(const LigneSousTitre &l)
{
    return l.longueurCellule(LigneSousTitre::Numero) + l.longueurCellule(LigneSousTitre::Debut)
           + l.longueurCellule(LigneSousTitre::Fin) + l.texte().size() + 9;
}

// The line ends of a text, found by the vectorised search rather than counted one by one.
qsizetype finsDeLigne(QStringView texte)
{
    qsizetype n = 0;
    for (qsizetype i = texte.indexOf(u'\n'); i >= 0; i = texte.indexOf(u'\n', i + 1))
        ++n;
    return n;
}

} // namespace

SourceTableau::SourceTableau(const QList<LigneSousTitre> &lignes)
    : lignesI(lignes)
{
    lignesParBlocI.reserve(size_t(lignes.size()));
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
        lignesParBlocI.push_back(int32_t(std::min<qsizetype>(finsDeLigne(l.texte()) + 4, INT32_MAX)));
        debut += longueurBloc(l);
        ligne += lignesParBlocI.back();
    }
    tailleI = debut;
    nombreI = ligne + 1; // the empty line after the last line end
}

SourceTableau::Bloc SourceTableau::blocOu(qsizetype cle, bool parLigne) const
{
    const std::vector<qsizetype> &reperes = parLigne ? premieresI : debutsI;
    const size_t c = size_t(std::upper_bound(reperes.begin(), reperes.end(), cle) - reperes.begin()) - 1;
    Bloc b{qsizetype(c) * kPas, debutsI[c], premieresI[c]};
    for (;;) {
        const LigneSousTitre &l = lignesI.at(b.rang);
        const qsizetype lignes = lignesParBlocI[size_t(b.rang)];
        const qsizetype longueur = longueurBloc(l);
        if (cle < (parLigne ? b.ligne + lignes : b.debut + longueur))
            return b;
        b.ligne += lignes;
        b.debut += longueur;
        ++b.rang;
    }
}

namespace {

// A row's block read in its three pieces, never made whole: its first two lines, its text and
// the two line ends after it. Positions are counted from the block's start.
struct Pieces {
    QString entete;
    QStringView texte;

    explicit Pieces(const LigneSousTitre &l)
        : texte(l.texte())
    {
        TexteSubRip::ajouterEntete(entete, l);
    }

    qsizetype apresTexte() const { return entete.size() + texte.size(); }

    // Where line j of the block begins.
    qsizetype debutLigne(qsizetype j) const
    {
        if (j < 2)
            return j == 0 ? 0 : entete.indexOf(u'\n') + 1;
        qsizetype p = 0;
        for (j -= 2; j > 0; --j) {
            const qsizetype fin = texte.indexOf(u'\n', p);
            if (fin < 0)
                return apresTexte() + 1; // the empty line that ends the block
            p = fin + 1;
        }
        return entete.size() + p;
    }

    // Where the line that begins at `debut` ends.
    qsizetype finLigne(qsizetype debut) const
    {
        if (debut < entete.size())
            return entete.indexOf(u'\n', debut);
        if (debut > apresTexte())
            return debut;
        const qsizetype fin = texte.indexOf(u'\n', debut - entete.size());
        return entete.size() + (fin < 0 ? texte.size() : fin);
    }

    // The line ends before position p.
    qsizetype finsAvant(qsizetype p) const
    {
        qsizetype n = finsDeLigne(QStringView(entete).left(std::min(p, entete.size())));
        if (p > entete.size())
            n += finsDeLigne(texte.left(std::min(p - entete.size(), texte.size())));
        return n + (p > apresTexte() ? 1 : 0);
    }

    // Appends the block's characters from `de` to `a`.
    void ajouter(QString &out, qsizetype de, qsizetype a) const
    {
        const QStringView morceaux[] = {entete, texte, u"\n\n"};
        qsizetype debut = 0;
        for (QStringView m : morceaux) {
            const qsizetype bas = std::max(de, debut);
            const qsizetype haut = std::min(a, debut + m.size());
            if (haut > bas)
                out += m.mid(bas - debut, haut - bas);
            debut += m.size();
        }
    }
};

} // namespace

qsizetype SourceTableau::debutLigne(qsizetype k) const
{
    if (k >= nombreI - 1)
        return tailleI;
    const Bloc b = blocOu(k, true);
    return b.debut + Pieces(lignesI.at(b.rang)).debutLigne(k - b.ligne);
}

qsizetype SourceTableau::finDepuis(qsizetype debut) const
{
    if (debut >= tailleI)
        return tailleI;
    const Bloc b = blocOu(debut, false);
    return b.debut + Pieces(lignesI.at(b.rang)).finLigne(debut - b.debut);
}

qsizetype SourceTableau::ligneDe(qsizetype index) const
{
    if (index >= tailleI)
        return nombreI - 1;
    const Bloc b = blocOu(index, false);
    return b.ligne + Pieces(lignesI.at(b.rang)).finsAvant(index - b.debut);
}

QString SourceTableau::extrait(qsizetype debut, qsizetype n) const
{
    debut = std::clamp<qsizetype>(debut, 0, tailleI);
    n = std::clamp<qsizetype>(n, 0, tailleI - debut);
    if (n == 0)
        return QString();
    const Bloc b = blocOu(debut, false);
    QString out;
    out.reserve(n);
    qsizetype de = debut - b.debut; // within the row's block
    for (qsizetype r = b.rang; r < lignesI.size() && out.size() < n; ++r) {
        const LigneSousTitre &l = lignesI.at(r);
        Pieces(l).ajouter(out, de, de + n - out.size());
        de = 0;
    }
    return out;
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
