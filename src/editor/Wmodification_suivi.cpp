// The edited subtitle held by its identity in the table: loading it, following it through
// changes made elsewhere, letting it go.
#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "editor/Wremarques2.h"
#include "table/Wtableau.h"

#include <QLabel>

namespace {

// The rows of the table, if it is there; the editor never creates it.
const ModeleTableau *modele()
{
    const Wtableau *table = Wtableau::existing();
    return table ? table->LBst->modele() : nullptr;
}

// Writes a field from code only when its text differs; true when it did.
bool remplir(MorphingField *field, const QString &text)
{
    if (field->Texte() == text)
        return false;
    field->setTexte(text);
    return true;
}

} // namespace

// The remarks listed under the editor belong to the subtitle it holds: another subtitle
// hides them, the same subtitle loaded with other cells has them computed again. Loading the
// same subtitle as it stands (the follower does so on every tick) costs nothing more.
void Wmodification::chargerLigne(int32_t row)
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    const int32_t identite = m->identite(row);
    const bool autre = identite != identiteI || perduI;
    bool change = STnumero->text() != m->Cell(row, ModeleTableau::Numero);
    STnumero->setText(m->Cell(row, ModeleTableau::Numero));
    change = remplir(MFvaleur, m->Cell(row, ModeleTableau::Texte)) || change;
    change = remplir(MFdebut, m->Cell(row, ModeleTableau::Debut)) || change;
    change = remplir(MFfin, m->Cell(row, ModeleTableau::Fin)) || change;
    identiteI = identite;
    ligneI = row;
    perduI = false;
    tapesI = {};
    if (autre)
        cacherRemarques();
    else if (change && Wremarques2::existing() && Wremarques2::existing()->isVisible())
        edited();
}

void Wmodification::vider()
{
    lacherSousTitre();
    STnumero->setText(QString());
    MFvaleur->setTexte(QString());
    MFdebut->setTexte(QString());
    MFduree->setTexte(QString());
    MFfin->setTexte(QString());
    cacherRemarques();
}

void Wmodification::cacherRemarques()
{
    if (Wremarques2 *remarques = Wremarques2::existing())
        remarques->hide();
}

void Wmodification::lacherSousTitre()
{
    identiteI = 0;
    ligneI = -1;
    perduI = false;
    tapesI = {};
}

int32_t Wmodification::ligneEditee() const
{
    const ModeleTableau *m = modele();
    if (identiteI == 0 || perduI || !m)
        return -1;
    ligneI = m->ligneDe(identiteI, ligneI);
    return ligneI;
}

void Wmodification::suivreLaTable()
{
    const ModeleTableau *m = modele();
    if (identiteI == 0 || perduI || !m)
        return;
    const int32_t row = ligneEditee();
    if (row < 0) {
        perduI = true; // identities are never given again: it will not come back
        return;
    }
    bool change = false;
    if (STnumero->text() != m->Cell(row, ModeleTableau::Numero)) {
        STnumero->setText(m->Cell(row, ModeleTableau::Numero));
        change = true;
    }
    if (!tapesI.texte)
        change = remplir(MFvaleur, m->Cell(row, ModeleTableau::Texte)) || change;
    if (!tapesI.debut)
        change = remplir(MFdebut, m->Cell(row, ModeleTableau::Debut)) || change;
    if (!tapesI.fin)
        change = remplir(MFfin, m->Cell(row, ModeleTableau::Fin)) || change;
    if (change && isVisible())
        edited(); // the remarks of the subtitle as it now stands
}

void Wmodification::lignesInserees(int32_t first, int32_t last)
{
    if (ligneI >= first)
        ligneI += last - first + 1;
    suivreLaTable();
}

void Wmodification::lignesRetirees(int32_t first, int32_t last)
{
    if (ligneI > last)
        ligneI -= last - first + 1;
    else if (ligneI >= first)
        ligneI = -1;
    suivreLaTable();
}
