/*
 * Feeds a Qt table view one row per search hit, with a tick box, the subtitle number and an
 * excerpt. remplir swaps in a new list of hits and resets the ticks. data and cellule build each
 * excerpt when it is drawn, from the row text that the texteI callback supplies. A per-row vector
 * and a running count keep the ticks, so nombreCoches never has to count them again.
 */
#include "operations/ResultatsRecherche.h"

#include "platform/Text.h"

#include <algorithm>

namespace {
// The number of characters shown on each side of a hit in an excerpt.
constexpr qsizetype kContexte = 15;
const QString kPoints = QStringLiteral("...");
}

ResultatsRecherche::ResultatsRecherche(std::function<QString(int32_t)> texte, QObject *parent)
    : QAbstractTableModel(parent), texteI(std::move(texte)), titres{QStringLiteral(" "), QStringLiteral("N°"), QString()}
{
}

int ResultatsRecherche::rowCount(const QModelIndex &parent) const
{
    // A flat table: children of a valid index have no rows or columns.
    return parent.isValid() ? 0 : int(hitsI.size());
}

int ResultatsRecherche::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QString ResultatsRecherche::extrait(const QString &texte, qsizetype position, qsizetype longueur)
{
    // The number of characters from the hit's last one to the end. For a text of 50, position 20
    // and length 5, apres is 26.
    const qsizetype apres = Text::length(texte) - (position + longueur - 1);
    const QString avant = position > kContexte ? kPoints : QString();
    const QString suite = apres > kContexte ? kPoints : QString();
    // For that example, 20 > 15 gives mid(texte, 5, 35) with "..." on both sides. A position of 15
    // or less takes the text from its start.
    const QString corps = position > kContexte
                              ? Text::mid(texte, position - kContexte, 2 * kContexte + longueur)
                              : Text::left(texte, 2 * kContexte + longueur);
    return avant + corps + suite;
}

QString ResultatsRecherche::cellule(int row, int column) const
{
    if (row < 0 || row >= hitsI.size())
        return {};
    const Wtableau::Occurrence &hit = hitsI[row];
    switch (column) {
    case Numero:
        // hit[0] is a 0-based table row. The cast keeps the +1 from overflowing.
        return QString::number(qint64(hit[0]) + 1);
    case Extrait: {
        QString texte = texteI(hit[0]);
        texte.replace(Text::EndOfLine, QLatin1String(" "));
        return extrait(texte, hit[1], longueurRecherche);
    }
    default:
        return {};
    }
}

QVariant ResultatsRecherche::data(const QModelIndex &index, int role) const
{
    // The column is not checked here; cellule answers empty for Coche and for unknown columns.
    if (!index.isValid() || index.row() >= hitsI.size())
        return {};
    if (role == Qt::DisplayRole)
        return cellule(index.row(), index.column());
    if (role == Qt::CheckStateRole && index.column() == Coche)
        return estCoche(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ResultatsRecherche::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != Coche || role != Qt::CheckStateRole)
        return false;
    // setCoche drops rows out of range and unchanged values, but CellAction is still emitted.
    setCoche(index.row(), value.toInt() == Qt::Checked);
    emit CellAction(index.row(), index.column());
    return true;
}

Qt::ItemFlags ResultatsRecherche::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == Coche)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ResultatsRecherche::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 3)
        return titres[section];
    return {};
}

void ResultatsRecherche::setHeading(int column, const QString &text)
{
    if (column < 0 || column >= 3)
        return;
    titres[column] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void ResultatsRecherche::remplir(Wtableau::Occurrences hits, const QString &recherche)
{
    // The ticks are made before the reset: short of memory, the list stays as it was.
    std::vector<char> nouvellesCoches(size_t(hits.size()), 0);
    // Reached only once the allocation has succeeded, so a failure leaves the model untouched.
    beginResetModel();
    hitsI = std::move(hits);
    // The old ticks go to the local vector and are freed when it goes out of scope.
    cochesI.swap(nouvellesCoches);
    coches = 0;
    longueurRecherche = Text::length(recherche);
    endResetModel();
}

bool ResultatsRecherche::estCoche(int row) const
{
    return row >= 0 && size_t(row) < cochesI.size() && cochesI[size_t(row)];
}

void ResultatsRecherche::setCoche(int row, bool coche)
{
    if (row < 0 || size_t(row) >= cochesI.size() || bool(cochesI[size_t(row)]) == coche)
        return;
    cochesI[size_t(row)] = coche;
    // Reached only when the tick really changes, so the count stays equal to the ticked rows.
    coches += coche ? 1 : -1;
    const QModelIndex i = index(row, Coche);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void ResultatsRecherche::toutCocher(bool coche)
{
    // Without rows, index(-1, Coche) would make an invalid range for dataChanged.
    if (cochesI.empty())
        return;
    std::fill(cochesI.begin(), cochesI.end(), char(coche));
    coches = coche ? int(cochesI.size()) : 0;
    emit dataChanged(index(0, Coche), index(rowCount() - 1, Coche), {Qt::CheckStateRole});
}
