#pragma once

#include "table/Wtableau.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

// The rows of the search palette's result list: one per hit, a tick box, the subtitle number
// and an excerpt around the hit. The excerpts are made when a row is drawn, so a rebuild
// costs one reset whatever the number of hits.
class ResultatsRecherche : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Colonne : int { Coche = 0, Numero = 1, Extrait = 2 };

    // texte answers the text of a table row when an excerpt is drawn.
    explicit ResultatsRecherche(std::function<QString(int32_t row)> texte, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setHeading(int column, const QString &text);

    // Every row anew, none ticked: one reset. Throws std::bad_alloc, the list as it was, when
    // the memory for the ticks is not there.
    void remplir(Wtableau::Occurrences hits, const QString &recherche);
    const Wtableau::Occurrences &hits() const { return hitsI; }

    bool estCoche(int row) const;
    void setCoche(int row, bool coche);
    void toutCocher(bool coche); // one data change
    int nombreCoches() const { return coches; }

    // The text of cell (row, column) as the list shows it; empty outside the rows.
    QString cellule(int row, int column) const;

    // The excerpt of a hit at 1-based character position in a text: up to 15 characters
    // either side, "..." where more of the text lies beyond them.
    static QString extrait(const QString &texte, qsizetype position, qsizetype longueur);

signals:
    // A tick box changed by a click on it.
    void CellAction(int row, int column);

private:
    std::function<QString(int32_t)> texteI;
    Wtableau::Occurrences hitsI;
    std::vector<char> cochesI;
    int coches = 0;
    qsizetype longueurRecherche = 0;
    QStringList titres;
};
