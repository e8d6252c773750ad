#pragma once

#include <QString>
#include <QTypeInfo>

#include <array>
#include <cstdint>

// One subtitle row: its four text cells (number, text, start, end). The model also keeps the
// start and end in seconds here, read from the texts on first use, and the row's identity: a
// number it gives the row when the row enters the table, which stays with the row through
// sorting, renumbering and every change of its cells.
struct LigneSousTitre {
    std::array<QString, 4> cellules;

    LigneSousTitre() = default;
    LigneSousTitre(const QString &numero, const QString &texte, const QString &debut, const QString &fin)
        : cellules{numero, texte, debut, fin} {}

private:
    friend class ModeleTableau;
    mutable double debutS = 0.0;
    mutable double finS = 0.0;
    mutable bool debutLu = false;
    mutable bool finLu = false;
    int32_t identite = 0; // 0 until the model takes the row
};

// Four implicitly shared texts and plain numbers: a row can be moved in memory as it is.
Q_DECLARE_TYPEINFO(LigneSousTitre, Q_RELOCATABLE_TYPE);
