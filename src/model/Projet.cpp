/*
 * Keeps the sets in the order they were added and finds one either by name or by 0-based index.
 */
#include "model/Projet.h"

void Projet::addEnsemble(std::shared_ptr<EnsembleSousTitres> ensemble)
{
    ensembles.push_back(std::move(ensemble));
}

std::shared_ptr<EnsembleSousTitres> Projet::get(const QString &name) const
{
    // Searching from the end makes the latest of several same-named sets win; null entries are
    // skipped.
    for (auto it = ensembles.rbegin(); it != ensembles.rend(); ++it) {
        if (*it && (*it)->getNom() == name)
            return *it;
    }
    return nullptr;
}

int32_t Projet::ubound() const
{
    return int32_t(ensembles.size()) - 1;
}

std::shared_ptr<EnsembleSousTitres> Projet::get(int32_t index) const
{
    if (index < 0 || index > ubound())
        return nullptr;
    return ensembles[size_t(index)];
}
