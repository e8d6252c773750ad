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
        return;
    }
    // The displayed time, as the time meter shows it, arms the cursor.
    if (lastST < 0 && FTime(p).toutEnSecondes() <= m->debutEnSecondes(0))
        lastST = 0;
    if (lastST < 0 || lastST >= n) {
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
    } else if (w->CBsuivre->isChecked()) {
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
    if (w->CBsuivre->isChecked()) {
        w->vider();
        w->stNExistePas();
    }
}

void Wtableau::positionnerLectureSousTitres()
{
    App *app = App::instance();
    const double p = app ? app->getPosition().toutEnSecondes() : 0.0;
    const ModeleTableau *m = LBst->modele();
    const int32_t n = m->ListCount();
    const int32_t k = premierDebutAtteint(n, [m](int32_t row) { return m->debutEnSecondes(row); }, p);
    lastST = k - 1;
    NextST = lastST + 1 < n ? lastST + 1 : -1;
    PrevST = lastST - 1 >= 0 ? lastST - 1 : -1;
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

void Wtableau::LBst_Change()
{
    if (!autoChange)
        click(LBst->ListIndex());
    autoChange = false;
}

void Wtableau::click(int32_t row)
{
    const int32_t n = LBst->ListCount();
    if (row < 0 || row >= n)
        return; // no such row: nothing to go to
    LBst->setListIndex(row);
    Wmodification::instance()->chargerLigne(row);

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
}
