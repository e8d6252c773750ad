/*
 * Builds file error messages by filling templates from the message table. lecture, ecriture and
 * secondePartieNonEcrite put the path at <0> and the reason at <1>. raison chooses between a
 * description of what stands at the path and the failure's own text.
 */
#include "model/MessagesFichiers.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"

using L = Localizables;

namespace {

// The article-and-noun phrase for what stands at the path, which the templates take as one value.
QString nature(Files::Nature nature)
{
    switch (nature) {
    case Files::Nature::Dossier:
        return L::Loc_UnDossier();
    case Files::Nature::Peripherique:
        return L::Loc_UnPeripherique();
    case Files::Nature::Tube:
        return L::Loc_UnTube();
    case Files::Nature::Socket:
        return L::Loc_UnSocket();
    case Files::Nature::Autre:
        break;
    }
    // Autre, and any value the switch does not list, gives the general wording.
    return L::Loc_AutreChose();
}

} // namespace

QString MessagesFichiers::pasOrdinaire(const Files::NonOrdinaire &quoi)
{
    // An empty target means no link was followed, so the template names only the kind of object at
    // <0>.
    if (quoi.cible.isEmpty())
        return Fonctions::ReplaceInOrder(L::Loc_PasFichierOrdinaire(), {nature(quoi.nature)});
    // With a link, the target goes at <0> and the kind of object at <1>.
    return Fonctions::ReplaceInOrder(L::Loc_LienPasFichierOrdinaire(), {quoi.cible, nature(quoi.nature)});
}

QString MessagesFichiers::raison(const Files::Echec &echec)
{
    // A non-regular file takes precedence over the failure's own text.
    return echec.nonOrdinaire ? pasOrdinaire(*echec.nonOrdinaire) : echec.raison;
}

QString MessagesFichiers::lecture(const QString &path, const Files::Echec &echec)
{
    return Fonctions::ReplaceInOrder(L::Loc_FichierIllisible(), {path, raison(echec)});
}

QString MessagesFichiers::ecriture(const QString &path, const Files::Echec &echec)
{
    return Fonctions::ReplaceInOrder(L::Loc_FichierNonEcrit(), {path, raison(echec)});
}

QString MessagesFichiers::secondePartieNonEcrite(const QString &path, const Files::Echec &echec,
                                                 const QString &premiere)
{
    // The path the first part was written to goes at <2>.
    return Fonctions::ReplaceInOrder(L::Loc_SecondePartieNonEcrite(), {path, raison(echec), premiere});
}
