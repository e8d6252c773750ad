#include "table/ModeleTableau.h"

#include "model/FTime.h"
#include "platform/MemoryRoom.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

namespace {

// Above this many dropped rows one reset is cheaper than removing them one by one.
constexpr qsizetype kRemovalsBeforeReset = 32;

// Reads the canonical form "HH:MM:SS,mmm" (two to nine hour digits, no leading zero beyond
// two, minutes and seconds below 60) without building an FTime. Any other text is left to
// FTime, the authority on what a time text means.
} // namespace

bool ModeleTableau::lireTempsCanonique(QStringView t, int64_t &h, int32_t &m, int32_t &s, int32_t &ms)
{
    const qsizetype n = t.size();
    const qsizetype hd = n - 10; // hour digits
    if (hd < 2 || hd > 9 || t[hd] != u':' || t[hd + 3] != u':' || t[hd + 6] != u',')
        return false;
    if (hd > 2 && t[0] == u'0')
        return false;
    auto chiffres = [&t](qsizetype from, qsizetype count, int64_t &value) {
        value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            value = value * 10 + (c - u'0');
        }
        return true;
    };
    int64_t mm = 0, ss = 0, mmm = 0;
    if (!chiffres(0, hd, h) || !chiffres(hd + 1, 2, mm) || !chiffres(hd + 4, 2, ss)
        || !chiffres(hd + 7, 3, mmm) || mm >= 60 || ss >= 60)
        return false;
    m = int32_t(mm);
    s = int32_t(ss);
    ms = int32_t(mmm);
    return true;
}


bool ModeleTableau::tempsValide(const QString &text)
{
    int64_t h;
    int32_t m, s, ms;
    return lireTempsCanonique(text, h, m, s, ms) || FTime::isValidText(text);
}

double ModeleTableau::enSecondes(const QString &text)
{
    int64_t h;
    int32_t m, s, ms;
    if (lireTempsCanonique(text, h, m, s, ms))
        return double(h * 3600 + int64_t(m) * 60 + s) + ms / 1000.0;
    return FTime(text).toutEnSecondes();
}

struct ModeleTableau::Occupe {
    explicit Occupe(ModeleTableau *m) : modele(m) { ++modele->occupe; }
    ~Occupe() { --modele->occupe; }
    ModeleTableau *modele;
};

ModeleTableau::ModeleTableau(QObject *parent)
    : QAbstractTableModel(parent)
{
    ++changementsI; // a new table
    const auto compter = [] { ++changementsI; };
    connect(this, &QAbstractItemModel::dataChanged, this, compter);
    connect(this, &QAbstractItemModel::rowsInserted, this, compter);
    connect(this, &QAbstractItemModel::rowsRemoved, this, compter);
    connect(this, &QAbstractItemModel::rowsMoved, this, compter);
    connect(this, &QAbstractItemModel::modelReset, this, compter);
    connect(this, &QAbstractItemModel::layoutChanged, this, compter);
    // The running greatest end holds until the ends or the order of the rows change: the
    // writers of end cells say so themselves, rows added after the last leave it as it is.
    connect(this, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex &, int first, int) { finsChangees(first); });
    connect(this, &QAbstractItemModel::rowsMoved, this, [this] { finsChangees(0); });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { finsChangees(0); });
    connect(this, &QAbstractItemModel::layoutChanged, this, [this] {
        finsChangees(premiereDeplaceeI);
        premiereDeplaceeI = 0;
    });
}

int ModeleTableau::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(lignes.size());
}

int ModeleTableau::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant ModeleTableau::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !valide(index.row(), index.column()))
        return {};
    if (role == Qt::DisplayRole) {
        const Ligne &l = lignes[index.row()];
        if (index.column() == Texte && l.texte().size() > kCaracteresAffiches)
            return texteAffiche(l.texte());
        return l.cellule(index.column());
    }
    if (role == Qt::ForegroundRole && couleurI)
        return couleurI(index.row());
    return {};
}

QString ModeleTableau::texteAffiche(QStringView cell)
{
    return Text::coupe(cell, kCaracteresAffiches);
}

QVariant ModeleTableau::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 4)
        return titres[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeleTableau::setHeading(int column, const QString &text)
{
    if (column < 0 || column >= 4)
        return;
    titres[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ModeleTableau::setCouleur(std::function<QVariant(int32_t)> couleur)
{
    couleurI = std::move(couleur);
}

bool ModeleTableau::valide(int32_t row, int32_t column) const
{
    return row >= 0 && row < lignes.size() && column >= 0 && column < 4;
}

QString ModeleTableau::Cell(int32_t row, int32_t column) const
{
    return valide(row, column) ? lignes[row].cellule(column) : QString();
}

void ModeleTableau::setCell(int32_t row, int32_t column, const QString &text)
{
    if (!valide(row, column))
        return;
    Ligne &l = lignes[row];
    if (!l.celluleEgale(column, text)) {
        l.setCellule(column, text);
        normaliseeI = false;
        if (column == Fin)
            finsChangees(row);
    }
    // A time cell changes the readability of the row below it as well.
    const int32_t last = (column >= Debut && row + 1 < lignes.size()) ? row + 1 : row;
    emit dataChanged(index(row, 0), index(last, 3));
}

void ModeleTableau::AddRow(const QString &numero)
{
    const Occupe garde(this);
    const int row = int(lignes.size());
    beginInsertRows(QModelIndex(), row, row);
    lignes.append(Ligne(numero, QString(), QString(), QString()));
    identifier(lignes.last());
    normaliseeI = false;
    endInsertRows();
}

void ModeleTableau::RemoveRow(int32_t row)
{
    if (row < 0 || row >= lignes.size())
        return;
    const Occupe garde(this);
    beginRemoveRows(QModelIndex(), row, row);
    lignes.removeAt(row);
    normaliseeI = false;
    endRemoveRows();
}

void ModeleTableau::DeleteAllRows()
{
    if (lignes.isEmpty())
        return;
    remplacerLignes({});
}

void ModeleTableau::identifier(Ligne &l)
{
    if (l.identite == 0)
        l.identite = prochaineId++;
}

int32_t ModeleTableau::identite(int32_t row) const
{
    return row >= 0 && row < lignes.size() ? lignes[row].identite : 0;
}

int32_t ModeleTableau::ligneDe(int32_t identite, int32_t probable) const
{
    if (identite == 0)
        return -1;
    if (probable >= 0 && probable < lignes.size() && lignes[probable].identite == identite)
        return probable;
    for (int32_t row = 0; row < lignes.size(); ++row) {
        if (lignes[row].identite == identite)
            return row;
    }
    return -1;
}

void ModeleTableau::couleursChangees()
{
    if (!lignes.isEmpty())
        emit dataChanged(index(0, 0), index(int(lignes.size()) - 1, 3), {Qt::ForegroundRole});
}

double ModeleTableau::debutEnSecondes(int32_t row) const
{
    if (row < 0 || row >= lignes.size())
        return 0.0;
    return lignes[row].debutEnSecondes();
}

double ModeleTableau::finEnSecondes(int32_t row) const
{
    if (row < 0 || row >= lignes.size())
        return 0.0;
    return lignes[row].finEnSecondes();
}

int32_t ModeleTableau::premiereFinAtteinte(double p) const
{
    const int32_t n = ListCount();
    finsConnuesI = std::min(finsConnuesI, n);
    const auto connues = finsMaxI.begin() + finsConnuesI;
    const auto trouvee = std::lower_bound(finsMaxI.begin(), connues, p);
    if (trouvee != connues)
        return int32_t(trouvee - finsMaxI.begin());
    // Every row known so far has ended by p: the running greatest end goes on from there as
    // far as the first row whose own end reaches p.
    if (finsMaxI.size() < size_t(n)) {
        try {
            finsMaxI.resize(size_t(n));
        } catch (const std::bad_alloc &) {
            // Short of memory: the rows are read one after the other instead.
            int32_t row = finsConnuesI;
            while (row < n && !(lignes[row].finEnSecondes() >= p))
                ++row;
            return row;
        }
    }
    double plusGrande = finsConnuesI > 0 ? finsMaxI[size_t(finsConnuesI - 1)]
                                         : -std::numeric_limits<double>::infinity();
    for (int32_t row = finsConnuesI; row < n; ++row) {
        const double fin = lignes[row].finEnSecondes();
        if (fin > plusGrande) // an end that is no number never counts
            plusGrande = fin;
        finsMaxI[size_t(row)] = plusGrande;
        finsConnuesI = row + 1;
        if (plusGrande >= p)
            return row;
    }
    return n;
}

int32_t ModeleTableau::premiereFinAtteinteApres(int32_t row, double p) const
{
    const int32_t n = ListCount();
    const int32_t premiere = premiereFinAtteinte(p);
    if (premiere > row)
        return premiere;
    // A row up to `row` is still running at p: the rows after it are read until one is.
    int32_t apres = std::max(row + 1, 0);
    while (apres < n && !(lignes[apres].finEnSecondes() >= p))
        ++apres;
    return apres;
}

bool ModeleTableau::resteEnPlace(const Ligne &l, int32_t row, double &debutPrecedent)
{
    if (l.texte().isEmpty() || !l.aLeNumero(row + 1) || !l.tempsValide(Debut) || !l.tempsValide(Fin))
        return false;
    const double debut = l.debutEnSecondes();
    if (debut < debutPrecedent)
        return false;
    debutPrecedent = debut;
    return true;
}

void ModeleTableau::remplacerLignes(QList<Ligne> nouvelles)
{
    const Occupe garde(this);
    beginResetModel();
    lignes = std::move(nouvelles);
    finsChangees(0);
    // One pass gives the new rows their identity and finds whether the rows came already
    // normalised (as a file saved by this program reads), which spares the next
    // normalisation its passes.
    bool normalisee = true;
    double debutPrecedent = -std::numeric_limits<double>::infinity();
    Ligne *const debut = lignes.data();
    const int32_t n = int32_t(lignes.size());
    for (int32_t row = 0; row < n; ++row) {
        Ligne &l = debut[row];
        if (l.identite == 0)
            identifier(l);
        normalisee = normalisee && resteEnPlace(l, row, debutPrecedent);
    }
    normaliseeI = normalisee;
    endResetModel();
}

void ModeleTableau::ajouterLignes(const QList<Ligne> &nouvelles)
{
    if (nouvelles.isEmpty())
        return;
    // The room first: when memory runs out, the table and its views are as they were.
    MemoryRoom::reserve(lignes, lignes.size() + nouvelles.size());
    const int first = int(lignes.size());
    const Occupe garde(this);
    beginInsertRows(QModelIndex(), first, first + int(nouvelles.size()) - 1);
    for (const Ligne &l : nouvelles) {
        lignes.append(l);
        lignes.last().identite = 0;
        identifier(lignes.last());
    }
    normaliseeI = false;
    endInsertRows();
}

qint64 ModeleTableau::memoirePourAjouter(qsizetype n) const
{
    constexpr qint64 ligne = sizeof(Ligne);
    // trierParDebut: a key and its row, the order, the new place of each row.
    constexpr qint64 cle = sizeof(std::pair<double, int32_t>) + 2 * sizeof(int32_t);
    const qint64 total = qint64(lignes.size()) + n;
    return 2 * qint64(n) * ligne + total * (2 * ligne + cle);
}

int32_t ModeleTableau::ecrireColonne(int32_t column, int32_t first, const QStringList &texts)
{
    if (column < 0 || column >= 4 || first < 0 || first >= lignes.size() || texts.isEmpty())
        return -1;
    const int32_t last = int32_t(std::min<qsizetype>(lignes.size() - 1, first + texts.size() - 1));
    normaliseeI = false;
    if (column == Fin)
        finsChangees(first);
    for (int32_t row = first; row <= last; ++row)
        lignes[row].setCellule(column, texts[row - first]);
    return last;
}

void ModeleTableau::setColumn(int32_t column, int32_t first, const QStringList &texts)
{
    const int32_t last = ecrireColonne(column, first, texts);
    if (last < 0)
        return;
    // A row's colour depends on the next row's start, so the row after a changed time repaints.
    const int32_t shown = (column >= Debut && last + 1 < lignes.size()) ? last + 1 : last;
    emit dataChanged(index(first, 0), index(shown, 3));
}

void ModeleTableau::setCellules(int32_t column, const QList<int32_t> &rows, const QStringList &texts)
{
    int32_t first = -1, last = -1;
    // Texts that are not empty change neither which rows normalising keeps nor their order.
    bool normalisee = normaliseeI && column == Texte;
    for (qsizetype k = 0; k < rows.size() && k < texts.size(); ++k) {
        const int32_t row = rows[k];
        if (!valide(row, column))
            continue;
        lignes[row].setCellule(column, texts[k]);
        normalisee = normalisee && !texts[k].isEmpty();
        first = first < 0 ? row : std::min(first, row);
        last = std::max(last, row);
    }
    if (first < 0)
        return;
    normaliseeI = normalisee;
    if (column == Fin)
        finsChangees(first);
    const int32_t shown = (column >= Debut && last + 1 < lignes.size()) ? last + 1 : last;
    emit dataChanged(index(first, 0), index(shown, 3));
}

ModeleTableau::EcritureTextes::EcritureTextes(ModeleTableau *modele)
    : m(modele), normalisee(modele->normaliseeI)
{
}

void ModeleTableau::EcritureTextes::ecrire(int32_t row, QString texte)
{
    if (!m->valide(row, Texte))
        return;
    normalisee = normalisee && !texte.isEmpty();
    m->lignes[row].texteI = std::move(texte);
    first = first < 0 ? row : std::min(first, row);
    last = std::max(last, row);
}

ModeleTableau::EcritureTextes::~EcritureTextes()
{
    if (first < 0)
        return;
    m->normaliseeI = normalisee;
    emit m->dataChanged(m->index(first, 0), m->index(last, 3));
}

void ModeleTableau::setTimes(int32_t first, const QStringList &starts, const QStringList &ends)
{
    const int32_t last = std::max(ecrireColonne(Debut, first, starts), ecrireColonne(Fin, first, ends));
    if (last < 0)
        return;
    const int32_t shown = last + 1 < lignes.size() ? last + 1 : last;
    emit dataChanged(index(first, 0), index(shown, 3));
}

void ModeleTableau::setTemps(int32_t first, const QList<FTime> &starts, const QList<FTime> &ends)
{
    const qsizetype n = std::min(starts.size(), ends.size());
    if (first < 0 || first >= lignes.size() || n == 0)
        return;
    const int32_t last = int32_t(std::min<qsizetype>(lignes.size() - 1, first + n - 1));
    for (int32_t row = first; row <= last; ++row) {
        lignes[row].setTemps(Debut, starts[row - first]);
        lignes[row].setTemps(Fin, ends[row - first]);
    }
    normaliseeI = false;
    finsChangees(first);
    const int32_t shown = last + 1 < lignes.size() ? last + 1 : last;
    emit dataChanged(index(first, 0), index(shown, 3));
}

void ModeleTableau::garderLignes(const std::function<bool(int32_t)> &keep)
{
    QList<int32_t> dropped;
    for (int32_t row = 0; row < lignes.size(); ++row) {
        if (!keep(row))
            dropped.append(row);
    }
    if (dropped.isEmpty())
        return;
    if (dropped.size() > kRemovalsBeforeReset) {
        QList<Ligne> kept;
        kept.reserve(lignes.size() - dropped.size());
        qsizetype next = 0;
        for (int32_t row = 0; row < lignes.size(); ++row) {
            if (next < dropped.size() && dropped[next] == row)
                ++next;
            else
                kept.append(lignes[row]);
        }
        remplacerLignes(std::move(kept));
        return;
    }
    for (qsizetype k = dropped.size() - 1; k >= 0; --k)
        RemoveRow(dropped[k]);
}

bool ModeleTableau::deplacerLigneSeule(int32_t descente)
{
    // Rows in order but for one (a subtitle edited or added): the first descent, between rows
    // descente - 1 and descente, is next to it. Read from the rows themselves: a table that
    // needs no more than one move takes no memory for its keys.
    const qsizetype n = lignes.size();
    const auto debut = [this](qsizetype row) { return lignes.at(row).debutEnSecondes(); };
    // Whether the rows are in ascending order once row `sans` is left out; the rows before it
    // are, being before the first descent.
    const auto enOrdreSans = [&](qsizetype sans) {
        double avant = sans > 0 ? debut(sans - 1) : -std::numeric_limits<double>::infinity();
        for (qsizetype k = sans + 1; k < n; ++k) {
            const double d = debut(k);
            if (d < avant)
                return false;
            avant = d;
        }
        return true;
    };
    qsizetype seule = -1;
    for (qsizetype c : {qsizetype(descente) - 1, qsizetype(descente)}) {
        if (enOrdreSans(c)) {
            seule = c;
            break;
        }
    }
    if (seule < 0)
        return false;
    // Its place in a stable sort: after the equal starts of rows above it, before those below.
    const double cle = debut(seule);
    qsizetype place = seule;
    if (seule + 1 < n && debut(seule + 1) < cle) {
        while (place + 1 < n && debut(place + 1) < cle)
            ++place;
    } else {
        while (place > 0 && debut(place - 1) > cle)
            --place;
    }
    if (place == seule)
        return false;
    const Occupe garde(this);
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    lignes.move(seule, place);
    premiereDeplaceeI = int32_t(std::min(seule, place));
    normaliseeI = false;
    auto nouvelleLigne = [&](qsizetype r) {
        if (r == seule)
            return place;
        if (seule < r && r <= place)
            return r - 1;
        if (place <= r && r < seule)
            return r + 1;
        return r;
    };
    const QModelIndexList avant = persistentIndexList();
    QModelIndexList apres;
    apres.reserve(avant.size());
    for (const QModelIndex &i : avant)
        apres.append(index(int(nouvelleLigne(i.row())), i.column()));
    changePersistentIndexList(avant, apres);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void ModeleTableau::trierParDebut()
{
    const int32_t n = ListCount();
    // Rows in order are seen in one pass that keeps nothing.
    int32_t descente = 1;
    for (double avant = n > 0 ? lignes[0].debutEnSecondes() : 0.0; descente < n; ++descente) {
        const double debut = lignes[descente].debutEnSecondes();
        if (debut < avant)
            break;
        avant = debut;
    }
    if (descente >= n || deplacerLigneSeule(descente))
        return;
    // Sort the keys next to their row indices, not the rows themselves.
    std::vector<std::pair<double, int32_t>> cles;
    cles.reserve(n);
    for (int32_t row = 0; row < n; ++row)
        cles.emplace_back(lignes[row].debutEnSecondes(), row);
    std::stable_sort(cles.begin(), cles.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<int32_t> ordre(n);
    for (int32_t k = 0; k < n; ++k)
        ordre[k] = cles[k].second;
    std::vector<int32_t> nouvelleLigne(n);
    QList<Ligne> triees;
    triees.reserve(n); // before the views are told
    const Occupe garde(this);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    premiereDeplaceeI = n;
    for (int32_t k = 0; k < n; ++k) {
        nouvelleLigne[ordre[k]] = k;
        triees.append(std::move(lignes[ordre[k]]));
        if (ordre[k] != k)
            premiereDeplaceeI = std::min(premiereDeplaceeI, k);
    }
    lignes = std::move(triees);
    normaliseeI = false;
    const QModelIndexList avantTri = persistentIndexList();
    QModelIndexList apresTri;
    apresTri.reserve(avantTri.size());
    for (const QModelIndex &i : avantTri)
        apresTri.append(index(nouvelleLigne[i.row()], i.column()));
    changePersistentIndexList(avantTri, apresTri);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModeleTableau::renumeroter()
{
    if (lignes.isEmpty())
        return;
    for (int32_t row = 0; row < lignes.size(); ++row) {
        if (!lignes[row].aLeNumero(row + 1)) {
            lignes[row].setNumero(row + 1);
            normaliseeI = false;
        }
    }
    emit dataChanged(index(0, Numero), index(int(lignes.size()) - 1, Numero));
}
