#include "table/ModeleTableau.h"

#include "model/FTime.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {
// Above this many dropped rows one reset is cheaper than removing them one by one.
constexpr qsizetype kRemovalsBeforeReset = 32;
}

struct ModeleTableau::Occupe {
    explicit Occupe(ModeleTableau *m) : modele(m) { ++modele->occupe; }
    ~Occupe() { --modele->occupe; }
    ModeleTableau *modele;
};

ModeleTableau::ModeleTableau(QObject *parent)
    : QAbstractTableModel(parent)
{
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
    if (role == Qt::DisplayRole)
        return lignes[index.row()].cellules[index.column()];
    if (role == Qt::ForegroundRole && couleurI)
        return couleurI(index.row());
    return {};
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
    return valide(row, column) ? lignes[row].cellules[column] : QString();
}

void ModeleTableau::setCell(int32_t row, int32_t column, const QString &text)
{
    if (!valide(row, column))
        return;
    Ligne &l = lignes[row];
    l.cellules[column] = text;
    if (column == Debut)
        l.debutLu = false;
    if (column == Fin)
        l.finLu = false;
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
    endInsertRows();
}

void ModeleTableau::RemoveRow(int32_t row)
{
    if (row < 0 || row >= lignes.size())
        return;
    const Occupe garde(this);
    beginRemoveRows(QModelIndex(), row, row);
    lignes.removeAt(row);
    endRemoveRows();
}

void ModeleTableau::DeleteAllRows()
{
    if (lignes.isEmpty())
        return;
    remplacerLignes({});
}

double ModeleTableau::debutEnSecondes(int32_t row) const
{
    if (row < 0 || row >= lignes.size())
        return 0.0;
    const Ligne &l = lignes[row];
    if (!l.debutLu) {
        l.debutS = FTime(l.cellules[Debut]).toutEnSecondes();
        l.debutLu = true;
    }
    return l.debutS;
}

double ModeleTableau::finEnSecondes(int32_t row) const
{
    if (row < 0 || row >= lignes.size())
        return 0.0;
    const Ligne &l = lignes[row];
    if (!l.finLu) {
        l.finS = FTime(l.cellules[Fin]).toutEnSecondes();
        l.finLu = true;
    }
    return l.finS;
}

void ModeleTableau::remplacerLignes(QList<Ligne> nouvelles)
{
    const Occupe garde(this);
    beginResetModel();
    lignes = std::move(nouvelles);
    endResetModel();
}

void ModeleTableau::ajouterLignes(const QList<Ligne> &nouvelles)
{
    if (nouvelles.isEmpty())
        return;
    const int first = int(lignes.size());
    const Occupe garde(this);
    beginInsertRows(QModelIndex(), first, first + int(nouvelles.size()) - 1);
    lignes.append(nouvelles);
    endInsertRows();
}

void ModeleTableau::setColumn(int32_t column, int32_t first, const QStringList &texts)
{
    if (column < 0 || column >= 4 || first < 0 || first >= lignes.size() || texts.isEmpty())
        return;
    const int32_t last = int32_t(std::min<qsizetype>(lignes.size() - 1, first + texts.size() - 1));
    for (int32_t row = first; row <= last; ++row) {
        Ligne &l = lignes[row];
        l.cellules[column] = texts[row - first];
        if (column == Debut)
            l.debutLu = false;
        if (column == Fin)
            l.finLu = false;
    }
    const int32_t shown = (column >= Debut && last + 1 < lignes.size()) ? last + 1 : last;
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

void ModeleTableau::trierParDebut()
{
    const int32_t n = ListCount();
    std::vector<int32_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), 0);
    auto avant = [this](int32_t a, int32_t b) { return debutEnSecondes(a) < debutEnSecondes(b); };
    if (std::is_sorted(ordre.begin(), ordre.end(), avant))
        return;
    std::stable_sort(ordre.begin(), ordre.end(), avant);
    const Occupe garde(this);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int32_t> nouvelleLigne(n);
    QList<Ligne> triees;
    triees.reserve(n);
    for (int32_t k = 0; k < n; ++k) {
        nouvelleLigne[ordre[k]] = k;
        triees.append(std::move(lignes[ordre[k]]));
    }
    lignes = std::move(triees);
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
    for (int32_t row = 0; row < lignes.size(); ++row)
        lignes[row].cellules[Numero] = QString::number(row + 1);
    emit dataChanged(index(0, Numero), index(int(lignes.size()) - 1, Numero));
}
