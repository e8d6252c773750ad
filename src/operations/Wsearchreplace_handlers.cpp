#include "operations/Wsearchreplace.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "operations/ResultatsRecherche.h"
#include "platform/gui/SystemServices.h"
#include "palettes/WindowPlaces.h"
#include "platform/MemoryRoom.h"
#include "settings/Globales.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <new>

namespace {
// Beside a hit's place in the list of hits: its tick, and its section of the list's row header.
constexpr qint64 kPlaceLigneListe = 16;
// The list's reset and what the view does then.
constexpr qint64 kPlaceAffichage = qint64(1) << 20;
} // namespace

void Wsearchreplace::searchanddisplay()
{
    const QString recherche = EFrechercher->text();
    // Refused with a message when the memory is short, the subtitles untouched. The list is
    // emptied: the hits it showed were those of another text, or of the subtitles before a
    // change.
    try {
        // An empty text has no occurrence.
        Wtableau::Occurrences trouvees;
        if (!recherche.isEmpty())
            trouvees = Wtableau::instance()->search(recherche, CBtenircomptecasse->isChecked());
        MemoryRoom::require(kPlaceAffichage + kPlaceLigneListe * trouvees.size());
        resultatsI->remplir(trouvees, recherche);
        EmplacementsCourants = std::move(trouvees);
    } catch (const std::bad_alloc &) {
        EmplacementsCourants = Wtableau::Occurrences();
        resultatsI->remplir(EmplacementsCourants, recherche);
        SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
            Localizables::Loc_RechercheImpossible(), {Localizables::Loc_PasAssezDeMemoire()}));
    }
    SToccurencesfound->setText(QString::number(EmplacementsCourants.size()) + QLatin1Char(' ')
                               + Localizables::Loc_OccurencesFound());
    verifiercasescochees();
}

int Wsearchreplace::verifiercasescochees()
{
    const int n = resultatsI->nombreCoches();
    PBreplaceselected->setEnabled(n > 0);
    return n;
}

void Wsearchreplace::EFrechercher_TextChange()
{
    searchanddisplay();
}

void Wsearchreplace::CBtenircomptecasse_Action()
{
    searchanddisplay();
}

void Wsearchreplace::LBresultat_Open()
{
    resultatsI->setHeading(ResultatsRecherche::Extrait, Localizables::Loc_Extrait());
}

bool Wsearchreplace::LBresultat_CellClick(int row, int /*column*/)
{
    if (row >= 0 && row < EmplacementsCourants.size())
        Wtableau::instance()->click(EmplacementsCourants[row][0]);
    return false;
}

void Wsearchreplace::LBresultat_CellAction(int /*row*/, int /*column*/)
{
    verifiercasescochees();
}

void Wsearchreplace::BBtout_Action()
{
    resultatsI->toutCocher(true);
    verifiercasescochees();
}

void Wsearchreplace::BBrien_Action()
{
    resultatsI->toutCocher(false);
    verifiercasescochees();
}

void Wsearchreplace::PBreplaceselected_Action()
{
    const int n = verifiercasescochees();
    const QString message = Fonctions::ReplaceInOrder(
        Localizables::Loc_ConfirmationRemplacer(),
        {QString::number(n), EFrechercher->text(), EFremplacer->text()});
    const int answer = SystemServices::instance()->question(message, QString(), Localizables::Loc_Remplacer(),
                                                            Localizables::Loc_Annuler());
    if (answer != 1)
        return;
    // Refused with a message when the memory is short, before the table is touched.
    try {
        Wtableau::Occurrences cochees;
        MemoryRoom::reserve(cochees, n);
        for (int i = 0; i < EmplacementsCourants.size(); ++i) {
            if (resultatsI->estCoche(i))
                cochees.append(EmplacementsCourants[i]);
        }
        Wtableau::instance()->replace(EFrechercher->text(), EFremplacer->text(), cochees,
                                      CBtenircomptecasse->isChecked());
    } catch (const std::bad_alloc &) {
        SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
            Localizables::Loc_RemplacementImpossible(), {Localizables::Loc_PasAssezDeMemoire()}));
    }
}

void Wsearchreplace::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wsearchreplace::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}

void Wsearchreplace::Event_Moved()
{
    WindowPlaces::recordMove(this, Globales::PlaceWsearchreplace);
}

void Wsearchreplace::Event_Resized()
{
    WindowPlaces::recordSize(this, Globales::PlaceWsearchreplace + 2, true);
}
