// The playback follower, the resynchronisation after a seek and the go-to-subtitle operation.
#include "table/Wtableau.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "shell/App.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

void Wtableau::Ttest1_Action()
{
    App *app = App::instance();
    if (app && app->isPlaying())
        majSousTitres();
}

void Wtableau::majSousTitres()
{
    App *app = App::instance();
    if (!app)
        return;
    // The time is shown with or without subtitles.
    const double p = app->getPosition().toutEnSecondes();
    app->changeTime(FTime(p));
    const ModeleTableau *m = LBst->modele();
    const int32_t n = m->ListCount();
    if (!app->SrtFileLoaded)
        return;
    if (n == 0) {
        app->effacerSousTitre();
        positionSuivieI = p;
        return;
    }
    // A jump that no road resynchronised (mpv's own seek, a skip over pictures it could not
    // show, rows taken away under the cursor): once here, then the usual steps.
    if (aSaute(p, n))
        positionnerA(p);
    positionSuivieI = p;
    // Before the first start the resynchronisation leaves the cursor at -1: the first row is
    // the one to watch, whether the position is still before it or, as at the first picture
    // of a file that starts at 0, already in it.
    if (lastST < 0)
        lastST = 0;
    if (lastST >= n) {
        app->effacerSousTitre();
        return;
    }
    const int32_t r = lastST;
    const double s = m->debutEnSecondes(r);
    const double e = m->finEnSecondes(r);
    if (s <= p && p <= e) {
        sousTitreCourant(r);
    } else {
        pasDeSousTitreCourant();
        if (e < p) {
            PrevST = r;
            lastST = r + 1;
            NextST = lastST == n ? -1 : lastST;
        }
        if (p < s)
            NextST = lastST;
        if (lastST == n - 1) {
            NextST = -1;
            PrevST = lastST;
        }
    }
    if (lastST > 0 && p < m->debutEnSecondes(lastST - 1)) {
        NextST = lastST;
        lastST = lastST - 1;
        PrevST = lastST;
    }
}

void Wtableau::sousTitreCourant(int32_t row)
{
    App::instance()->afficherSousTitre(LBst->Cell(row, ModeleTableau::Texte));
    Wmodification *w = Wmodification::instance();
    if (w->isModifying) {
        w->isModifying = false;
    } else if (w->CBsuivre->isChecked() && !w->aDesChangementsEnCours()) {
        w->chargerLigne(row);
        w->stExiste();
    }
    autoChange = true;
    LBst->setListIndex(row);
    // Selecting the row already selected raises no Change: the flag must not outlive this.
    autoChange = false;
}

void Wtableau::pasDeSousTitreCourant()
{
    App::instance()->effacerSousTitre();
    Wmodification *w = Wmodification::instance();
    if (w->CBsuivre->isChecked() && !w->aDesChangementsEnCours()) {
        w->vider();
        w->stNExistePas();
    }
}

// Whether the position is no continuation of the one the cursor was last placed at: back
// from it, or on by more than a few pictures; or the cursor stands past rows that are no
// longer there. While the movie plays on, picture after picture, none of these holds, and the
// cursor moves by the usual steps alone, overlapping subtitles included. O(1).
bool Wtableau::aSaute(double p, int32_t n) const
{
    constexpr double imagesDeSuite = 4.0;
    if (lastST > n)
        return true;
    if (!positionSuivieI)
        return false;
    const double depuis = *positionSuivieI;
    return p < depuis || p > depuis + imagesDeSuite * App::instance()->dureeDUneImage();
}

void Wtableau::positionnerLectureSousTitres()
{
    App *app = App::instance();
    positionnerA(app ? app->getPosition().toutEnSecondes() : 0.0);
}

void Wtableau::positionnerA(double p)
{
    const ModeleTableau *m = LBst->modele();
    const int32_t n = m->ListCount();
    const int32_t k = premierDebutAtteint(n, [m](int32_t row) { return m->debutEnSecondes(row); }, p);
    lastST = k - 1;
    NextST = lastST + 1 < n ? lastST + 1 : -1;
    PrevST = lastST - 1 >= 0 ? lastST - 1 : -1;
    positionSuivieI = p;
}

// The rows are in ascending order of start, so the first start at or after p is found by
// halving: a seek costs O(log n) at any size of table.
int32_t Wtableau::premierDebutAtteint(int32_t n, const std::function<double(int32_t)> &debut, double p)
{
    int32_t low = 0;
    int32_t high = std::max(n, 0);
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (debut(middle) < p)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A row chosen while the editor holds typed changes is gone to once the user has answered
// about them, after the click or key that chose it is over; until then the selection stays.
void Wtableau::LBst_Change()
{
    const int32_t avant = selectionI;
    selectionI = LBst->ListIndex();
    if (!autoChange) {
        const Wmodification *w = Wmodification::existing();
        if (w && w->aDesChangementsEnCours() && selectionI >= 0) {
            const int32_t choisi = LBst->modele()->identite(selectionI);
            remettreSelection(avant);
            QMetaObject::invokeMethod(
                this,
                [this, choisi] {
                    const int32_t row = LBst->modele()->ligneDe(choisi);
                    if (row >= 0)
                        click(row);
                },
                Qt::QueuedConnection);
        } else {
            click(selectionI);
        }
    }
    autoChange = false;
}

void Wtableau::remettreSelection(int32_t row)
{
    autoChange = true;
    LBst->setListIndex(row);
    autoChange = false;
    selectionI = LBst->ListIndex();
}

// The editor's typed changes are asked about first; going back leaves everything as it was.
// The subtitle asked for is then the editor's, in the subtitle-shown mode, whatever the
// player can do: without a movie, past its end, or with the editor not following it.
void Wtableau::click(int32_t row)
{
    if (row < 0 || row >= LBst->ListCount())
        return; // no such row: nothing to go to
    Wmodification *w = Wmodification::instance();
    if (w->aDesChangementsEnCours()) {
        // Validating may sort the rows: the subtitle asked for is found again afterwards.
        const int32_t choisi = LBst->modele()->identite(row);
        if (!w->terminerEdition()) {
            remettreSelection(selectionI);
            return;
        }
        row = LBst->modele()->ligneDe(choisi);
        if (row < 0)
            return;
    }
    const int32_t n = LBst->ListCount();
    LBst->setListIndex(row);
    w->chargerLigne(row);
    w->stExiste();

    const double s = LBst->modele()->debutEnSecondes(row);
    const double e = LBst->modele()->finEnSecondes(row);
    App *app = App::instance();
    // Without a movie, or past its end, the follower would put the cursor where the player
    // stands rather than on this row: the rows of the click are kept.
    const bool atteint = app && app->setPositionSiAtteignable(FTime(s + (e - s) / 2.0));
    NextST = row + 1 < n ? row + 1 : -1;
    PrevST = row - 1 >= 0 ? row - 1 : -1;
    if (atteint)
        majSousTitres();
    // The follower keeps another subtitle only when the player stands in the one asked for
    // (one that overlaps it is shown there); else the subtitle asked for comes back.
    const double p = app ? app->getPosition().toutEnSecondes() : s;
    const bool joueurDedans = atteint && s <= p && p <= e;
    if (w->aDesChangementsEnCours() || w->ligneEditee() == row || (joueurDedans && w->ligneEditee() >= 0))
        return;
    w->chargerLigne(row);
    w->stExiste();
    if (LBst->ListIndex() != row)
        remettreSelection(row);
}

// One refresh however many rows a whole-table operation changes.
void Wtableau::planifierAffichage()
{
    if (affichagePlanifieI)
        return;
    affichagePlanifieI = true;
    QMetaObject::invokeMethod(this, &Wtableau::rafraichirAffichage, Qt::QueuedConnection);
}

// While the movie rests, the subtitle under the picture is the one the rows now hold at the
// position: a replaced text shows its new wording, a subtitle shifted away is no longer shown.
// While it plays, the follower's next tick does the same. The editor and the cursor are left
// to their own roads.
void Wtableau::rafraichirAffichage()
{
    affichagePlanifieI = false;
    App *app = App::instance();
    if (!app || !app->SrtFileLoaded || app->isPlaying())
        return;
    const ModeleTableau *m = LBst->modele();
    const int32_t n = m->ListCount();
    const double p = app->getPosition().toutEnSecondes();
    const int32_t k = premierDebutAtteint(n, [m](int32_t row) { return m->debutEnSecondes(row); }, p);
    const int32_t r = k < n && m->debutEnSecondes(k) <= p ? k : k - 1;
    if (r >= 0 && p <= m->finEnSecondes(r))
        app->afficherSousTitre(m->Cell(r, ModeleTableau::Texte));
    else
        app->effacerSousTitre();
}
