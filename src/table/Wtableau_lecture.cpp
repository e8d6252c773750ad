// The playback follower, the resynchronisation after a seek and the go-to-subtitle operation.
#include "table/Wtableau.h"

#include "editor/MorphingField.h"
#include "editor/Wmodification.h"
#include "shell/App.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>
#include <cmath>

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
    // A move back that no road resynchronised (mpv's own seek, rows taken away under the
    // cursor): the cursor goes to the follower's row there. A report later than the next
    // picture (pictures dropped or merged by a busy window, a movie of sound alone) goes on
    // playing from the cursor. Then the usual steps.
    if (aSaute(p, n))
        positionnerApresUnSaut(p);
    else if (estEnRetard(p))
        rattraper(p, n);
    positionSuivieI = p;
    // A cursor at -1, where an empty table left it, watches the first row, whether the
    // position is still before it or already in it.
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
// from it, or the cursor stands past rows that are no longer there. While the movie plays on,
// neither holds, and the cursor moves on from where it stands. O(1).
bool Wtableau::aSaute(double p, int32_t n) const
{
    if (lastST > n)
        return true;
    return positionSuivieI && p < *positionSuivieI;
}

// Whether the position is on from the one the cursor was last placed at by more than a
// picture: the pictures between were dropped or merged. O(1).
bool Wtableau::estEnRetard(double p) const
{
    constexpr double uneImageEtDemie = 1.5;
    return positionSuivieI && p > *positionSuivieI + uneImageEtDemie * App::instance()->dureeDUneImage();
}

// A report more than a picture late: the row the cursor stands on stays while it has not ended
// (the subtitle gone to included); once it has, the cursor passes at once every row after it
// that has ended by p, and stands on the first row left, with the navigation the follower's
// steps leave there. Those steps pass one ended row a picture, so where several rows end within
// the pictures missed they would stand a row or more behind for a few pictures; rows before the
// cursor are never watched again either way. O(log n) while those have ended, else O(rows
// passed).
void Wtableau::rattraper(double p, int32_t n)
{
    const int32_t r = std::max(lastST, 0);
    const ModeleTableau *m = LBst->modele();
    if (r >= n || m->finEnSecondes(r) >= p)
        return;
    const int32_t k = m->premiereFinAtteinteApres(r, p);
    if (k == n) {
        // Every row has ended: the usual steps find the last one passed, empty the editor
        // and move the cursor past it.
        lastST = n - 1;
        return;
    }
    PrevST = k - 1;
    lastST = k;
    NextST = k;
    if (k == n - 1) {
        NextST = -1;
        PrevST = k;
    }
}

// A seek reads back the time it was set to; a player that cannot tell the picture holding it
// (a movie whose picture rate is unknown) lands within a picture of it, or on the last picture
// at the end of the movie: within a picture of where the cursor was placed, the landing is the
// seek's own, and the pictures that follow it go on from there.
void Wtableau::positionAtteinte(double p)
{
    if (positionSuivieI && std::abs(p - *positionSuivieI) <= App::instance()->dureeDUneImage())
        positionSuivieI = p;
}

void Wtableau::positionnerLectureSousTitres()
{
    App *app = App::instance();
    positionnerA(app ? app->getPosition().toutEnSecondes() : 0.0);
}

void Wtableau::positionnerApresUnSaut()
{
    App *app = App::instance();
    positionnerApresUnSaut(app ? app->getPosition().toutEnSecondes() : 0.0);
}

void Wtableau::positionnerApresUnSaut(double p)
{
    demandeI = {};
    positionnerA(p);
}

// A seek into the subtitle of a row that the user asked for (the editor's Go buttons, Add):
// that subtitle is the one gone to, shown while its times hold the position. No row (-1):
// a jump, as positionnerApresUnSaut.
void Wtableau::positionnerDansLaLigne(int32_t row)
{
    demander(row);
    App *app = App::instance();
    positionnerA(app ? app->getPosition().toutEnSecondes() : 0.0);
}

void Wtableau::demander(int32_t row)
{
    const ModeleTableau *m = LBst->modele();
    const int32_t identite = m->identite(row);
    demandeI = {identite, identite != 0 ? QPersistentModelIndex(m->index(row, 0)) : QPersistentModelIndex()};
}

// The row of the subtitle gone to; -1, and forgotten, once it has left the table. O(1): the
// model keeps its row current, and a reset of the rows finds it again (retrouverDemande).
int32_t Wtableau::ligneDemandee()
{
    if (demandeI.identite == 0)
        return -1;
    if (!demandeI.ligne.isValid()) {
        demandeI = {};
        return -1;
    }
    return demandeI.ligne.row();
}

// A reset of the rows keeps the identities of the rows taken from this table: the subtitle gone
// to is looked for once among them.
void Wtableau::retrouverDemande()
{
    if (demandeI.identite == 0)
        return;
    const ModeleTableau *m = LBst->modele();
    const int32_t row = m->ligneDe(demandeI.identite);
    if (row < 0)
        demandeI = {};
    else
        demandeI.ligne = QPersistentModelIndex(m->index(row, 0));
}

void Wtableau::positionnerA(double p)
{
    placerCurseur(ligneSuivie(p), p);
}

// The row the follower would watch at p had the movie played on to it: the first row whose
// end is at or after p (shown once it has started), else none is left. The subtitle the user
// went to stays the one watched while it holds the position, until a jump; once it has left
// the table it is forgotten. O(log n).
int32_t Wtableau::ligneSuivie(double p)
{
    const ModeleTableau *m = LBst->modele();
    const int32_t row = ligneDemandee();
    if (row >= 0 && m->debutEnSecondes(row) <= p && p <= m->finEnSecondes(row))
        return row;
    return m->premiereFinAtteinte(p);
}

// The cursor on a row, and the navigation from it as the next follower run leaves it. When
// every row has ended (row is the row count), the cursor stands on the last one: the next run
// finds it passed, empties the editor and moves the cursor past it.
void Wtableau::placerCurseur(int32_t row, double p)
{
    const int32_t n = LBst->ListCount();
    positionSuivieI = p;
    if (n == 0) {
        lastST = NextST = PrevST = -1;
        return;
    }
    row = std::min(row, n - 1);
    lastST = row;
    PrevST = row - 1;
    if (p > LBst->modele()->finEnSecondes(row))
        NextST = -1; // passed: every row has ended
    else if (p < LBst->modele()->debutEnSecondes(row))
        NextST = row; // still to come
    else
        NextST = row + 1 < n ? row + 1 : -1;
}

// A row chosen while the editor holds typed changes is gone to once the user has answered
// about them, after the click or key that chose it is over; until then the selection stays.
void Wtableau::LBst_Change()
{
    const int32_t avant = selectionI;
    selectionI = LBst->ListIndex();
    if (!autoChange)
        allerAuChoix(selectionI, avant);
    autoChange = false;
}

// The row selected stays so between subtitles: a click on it goes to it as on any other row,
// unless its subtitle is the one under the picture, where the follower shows it already.
void Wtableau::LBst_ClicSurLaSelection(int32_t row)
{
    if (!sousLImage(row))
        allerAuChoix(row, row);
}

void Wtableau::allerAuChoix(int32_t row, int32_t avant)
{
    const Wmodification *w = Wmodification::existing();
    if (w && w->aDesChangementsEnCours() && row >= 0) {
        const int32_t choisi = LBst->modele()->identite(row);
        remettreSelection(avant);
        QMetaObject::invokeMethod(
            this,
            [this, choisi] {
                const int32_t ligne = LBst->modele()->ligneDe(choisi);
                if (ligne >= 0)
                    click(ligne);
            },
            Qt::QueuedConnection);
    } else {
        click(row);
    }
}

// Whether the follower has the row's subtitle under the picture: the cursor stands on it and
// its times hold the position.
bool Wtableau::sousLImage(int32_t row) const
{
    App *app = App::instance();
    if (!app || !app->SrtFileLoaded || row != lastST)
        return false;
    const double p = app->getPosition().toutEnSecondes();
    const ModeleTableau *m = LBst->modele();
    return m->debutEnSecondes(row) <= p && p <= m->finEnSecondes(row);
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
// player can do: without a movie, past its end, or with the editor not following it. Where
// the player reaches its middle, the cursor stands on it, whatever other subtitle overlaps
// it there, and the follower shows it; playing on goes on from it.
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
    const bool atteint = app && app->deplacerSiAtteignable(FTime(s + (e - s) / 2.0));
    if (atteint) {
        demander(row);
        placerCurseur(row, app->getPosition().toutEnSecondes());
    }
    NextST = row + 1 < n ? row + 1 : -1;
    PrevST = row - 1 >= 0 ? row - 1 : -1;
    if (atteint)
        majSousTitres();
    // The follower has shown and loaded the subtitle when the player stands in it; else (a
    // subtitle whose end is before its start) the subtitle asked for comes back.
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
// position, found as the follower finds its row: a replaced text shows its new wording, a
// subtitle shifted away is no longer shown. While it plays, the follower's next picture does
// the same. The editor and the cursor are left to their own roads.
void Wtableau::rafraichirAffichage()
{
    affichagePlanifieI = false;
    App *app = App::instance();
    if (!app || !app->SrtFileLoaded || app->isPlaying())
        return;
    const ModeleTableau *m = LBst->modele();
    const double p = app->getPosition().toutEnSecondes();
    const int32_t r = ligneSuivie(p);
    if (r < m->ListCount() && m->debutEnSecondes(r) <= p && p <= m->finEnSecondes(r))
        app->afficherSousTitre(m->Cell(r, ModeleTableau::Texte));
    else
        app->effacerSousTitre();
}
