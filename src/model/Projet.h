#pragma once

#include "model/EnsembleSousTitres.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A named list of subtitle sets. The project shares the sets it is given; the same set may be
// added more than once.
class Projet
{
public:
    Projet() = default;

    const QString &getNom() const { return nom; }
    void setNom(const QString &name) { nom = name; }

    // Appends the set after the last one; no check for duplicates.
    void addEnsemble(std::shared_ptr<EnsembleSousTitres> ensemble);

    // The last set in the list whose name equals `name` exactly (letter case counts), or
    // nullptr when none does.
    std::shared_ptr<EnsembleSousTitres> get(const QString &name) const;

    // The index of the last set: the number of sets minus one, -1 when there is none.
    int32_t ubound() const;

    // The set at the 0-based index (0..ubound), or nullptr outside that range.
    std::shared_ptr<EnsembleSousTitres> get(int32_t index) const;

private:
    std::vector<std::shared_ptr<EnsembleSousTitres>> ensembles;
    QString nom;
};
