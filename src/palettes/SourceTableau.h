#pragma once

#include "palettes/ChampTexte.h"
#include "table/LigneSousTitre.h"

#include <QList>

#include <cstdint>
#include <vector>

// The SubRip text of subtitle rows, as TexteSubRip writes it, read by lines and pieces without
// being made whole. It keeps the rows as they were when it was made (the list is shared with
// the table until either changes). Making it is one pass over the rows that notes where every
// kPas-th block begins; a line or a piece then costs the blocks it lies in.
class SourceTableau : public SourceTexte
{
public:
    explicit SourceTableau(const QList<LigneSousTitre> &lignes);

    qsizetype taille() const override { return tailleI; }
    qsizetype nombreDeLignes() const override { return nombreI; }
    qsizetype debutLigne(qsizetype k) const override;
    qsizetype finDepuis(qsizetype debut) const override;
    qsizetype ligneDe(qsizetype index) const override;
    QString extrait(qsizetype debut, qsizetype n) const override;
    QString texte() const override;
    qsizetype plusLongueLigne(qsizetype plafond) const override;

private:
    // A row's block, where it begins in the text and its first line.
    struct Bloc {
        qsizetype rang = 0;
        qsizetype debut = 0;
        qsizetype ligne = 0;
    };
    // The block that holds line `cle` (parLigne) or character `cle`.
    Bloc blocOu(qsizetype cle, bool parLigne) const;

    static constexpr qsizetype kPas = 64;
    QList<LigneSousTitre> lignesI;
    std::vector<int32_t> lignesParBlocI; // the lines of each row's block
    std::vector<qsizetype> debutsI;  // where the block of row c * kPas begins
    std::vector<qsizetype> premieresI; // and its first line
    qsizetype tailleI = 0;
    qsizetype nombreI = 1;
    mutable qsizetype plusLongueI = -1;
};
