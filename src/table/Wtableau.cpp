/*
 * Builds the subtitle table window: a four-column list above two small buttons, with the model's
 * signals wired to the editor and to a deferred refresh of the subtitle under the picture. When
 * the user moves or resizes the table, the remarks window is placed under it and the table's
 * geometry is stored among the saved window places. afficherSousTitres fills the model from a
 * subtitle set; checkList then normalises the rows and marks them so the next call can stop early.
 */
#include "table/Wtableau.h"

#include "editor/Wmodification.h"
#include "model/EnsembleSousTitres.h"
#include "model/Localizables.h"
#include "operations/Wdecaler.h"
#include "palettes/Winformations.h"
#include "palettes/WindowPlaces.h"
#include "platform/LargeBuffers.h"
#include "platform/MemoryRoom.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "table/Wremarques.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

Wtableau::Wtableau()
{
    setWindowTitle(Localizables::Loc_TableauDesSousTitres());
    setWindowFlags(Qt::Tool | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::black);
    setPalette(fond);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(590, 237);
    // The controls come first, because LBst_Open sets headings on the list they create.
    createControls();
    LBst_Open();
}

void Wtableau::createControls()
{
    LBst = new ListeSousTitres(this);
    LBst->setObjectName(QStringLiteral("LBst"));
    // The model's colour callback takes only a row, so it is answered with the colour of column 0.
    LBst->modele()->setCouleur([this](int32_t row) { return LBst_CellTextPaint(row, 0); });
    connect(LBst, &ListeSousTitres::Change, this, &Wtableau::LBst_Change);
    connect(LBst, &ListeSousTitres::ClicSurLaSelection, this, &Wtableau::LBst_ClicSurLaSelection);
    avertirEditeur();
    connect(LBst->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &Wtableau::LBst_HeaderPressed);

    auto bouton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // With no focus, pressing a button leaves the keyboard focus where it was, on the table
        // for instance.
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPixelSize(10);
        b->setFont(f);
        return b;
    };
    BBsupprimer = bouton("BBsupprimer", Localizables::Loc_Supprimer());
    BBdecaler = bouton("BBdecaler", Localizables::Loc_Decaler());
    connect(BBsupprimer, &QPushButton::clicked, this, &Wtableau::BBsupprimer_Action);
    connect(BBdecaler, &QPushButton::clicked, this, &Wtableau::BBdecaler_Action);

}

// The editor holds its subtitle by identity: every change of the rows lets it find that
// subtitle again, cheaply when the rows only came and went around it.
void Wtableau::avertirEditeur()
{
    const ModeleTableau *m = LBst->modele();
    auto suivre = [] {
        if (Wmodification *w = Wmodification::existing())
            w->suivreLaTable();
    };
    connect(m, &QAbstractItemModel::dataChanged, this, suivre);
    connect(m, &QAbstractItemModel::layoutChanged, this, suivre);
    connect(m, &QAbstractItemModel::modelReset, this, suivre);
    // Qt calls slots in the order they were connected, so on a reset the editor is asked to follow
    // the table before the subtitle gone to is looked for again.
    connect(m, &QAbstractItemModel::modelReset, this, &Wtableau::retrouverDemande);
    // The subtitle under the picture too, once the change is over.
    connect(m, &QAbstractItemModel::layoutChanged, this, [this] { planifierAffichage(); });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { planifierAffichage(); });
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { planifierAffichage(); });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this] { planifierAffichage(); });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { planifierAffichage(); });
    connect(m, &QAbstractItemModel::rowsInserted, this, [](const QModelIndex &, int first, int last) {
        if (Wmodification *w = Wmodification::existing())
            w->lignesInserees(first, last);
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [](const QModelIndex &, int first, int last) {
        if (Wmodification *w = Wmodification::existing())
            w->lignesRetirees(first, last);
    });
}

void Wtableau::LBst_Open()
{
    // Column 0 keeps "N°"; the text takes what the three fixed columns leave.
    LBst->setHeading(0, QStringLiteral("N°"));
    LBst->setHeading(1, Localizables::Loc_Valeur());
    LBst->setHeading(2, Localizables::Loc_Debut());
    LBst->setHeading(3, Localizables::Loc_Fin());
    QHeaderView *h = LBst->horizontalHeader();
    // Every column is fixed except the text column, which stretches: with 40 + 100 + 100 pixels
    // fixed, the text column of the default 590-pixel window gets at most 350.
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    h->resizeSection(0, 40);
    h->resizeSection(2, 100);
    h->resizeSection(3, 100);
}

bool Wtableau::LBst_HeaderPressed(int)
{
    return true; // a heading never re-sorts the rows
}

void Wtableau::BBdecaler_Action()
{
    if (LBst->ListCount() > 0)
        Wdecaler::instance()->show();
}

void Wtableau::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The list leaves a 30-pixel strip at the bottom, and the 19-pixel buttons sit 25 pixels above
    // the bottom edge, 5 pixels apart. At a width of 590, Supprimer spans 508 to 562 and Décaler
    // 449 to 503.
    LBst->setGeometry(0, 0, w, h - 30);
    BBsupprimer->setGeometry(w - 82, h - 25, 54, 19);
    BBdecaler->setGeometry(w - 141, h - 25, 54, 19);
    // Only a move or resize made by the user updates the saved places and the remarks window.
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}

void Wtableau::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wtableau::placerRemarques()
{
    // Without the checks, the remarks window is left where it is.
    if (!Globales::Glo_ActiverContraintes)
        return;
    Wremarques *r = Wremarques::instance();
    const QRect g = geometry();
    // The remarks window is placed ten pixels in from each side and 15 below the table's client
    // area, keeping its current height: a table at (100, 50) of 590 by 237 puts it at (110, 302),
    // 570 wide.
    r->placer(QRect(g.left() + 10, g.top() + g.height() + 15, g.width() - 20, r->height()));
    if (isVisible())
        show();
}

void Wtableau::Event_Moved()
{
    placerRemarques();
    QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
    // The top goes in slot PlaceWtableau and the left in the next slot; a list too short to hold
    // both is left untouched.
    if (places.size() > Globales::PlaceWtableau + 1) {
        places[Globales::PlaceWtableau] = geometry().top();
        places[Globales::PlaceWtableau + 1] = geometry().left();
    }
}

void Wtableau::Event_Resized()
{
    placerRemarques();
    QList<int32_t> &places = Globales::Glo_EmplacementDesFenetres;
    if (places.size() > Globales::PlaceWtableau + 3) {
        places[Globales::PlaceWtableau + 2] = geometry().height();
        places[Globales::PlaceWtableau + 3] = geometry().width();
    }
}

void Wtableau::afficherSousTitres(const EnsembleSousTitres &ensemble)
{
    QList<ModeleTableau::Ligne> lignes;
    MemoryRoom::reserve(lignes, ensemble.count());
    LargeBuffers::preferLargePages(lignes.constData(), lignes.capacity() * qsizetype(sizeof(ModeleTableau::Ligne)));
    for (int32_t k = 1; k <= ensemble.count(); ++k) {
        const SousTitre *st = ensemble.get(k);
        lignes.append(ModeleTableau::Ligne(st->getNumero(), st->getTexte(), st->getDebut(), st->getFin()));
    }
    LBst->modele()->remplacerLignes(std::move(lignes));
}

void Wtableau::signalerTempsInvalide(const QString &texte) const
{
    SystemServices::instance()->messageBox(QStringLiteral("FTime invalide : ") + texte
                                           + QLatin1Char('\n')
                                           + QStringLiteral("Sous-titre supprimé."));
}

void Wtableau::checkList()
{
    ModeleTableau *m = LBst->modele();
    if (m->ListCount() == 0)
        return;
    // A first start at or under a tenth of a second is moved to 0.1 s, so 0.05 becomes
    // 00:00:00,100. This runs even when the rows are already marked normalised.
    if (m->debutEnSecondes(0) <= 0.1)
        m->setCell(0, ModeleTableau::Debut, QStringLiteral("00:00:00,100"));
    if (m->estNormalisee()) {
        // Nothing changed since the last pass: it would find every row in place.
        Winformations::instance()->EFlongST->setText(m->Cell(m->LastIndex(), ModeleTableau::Fin));
        return;
    }

    // One pass: a row is dropped silently for an empty text, with a message for a bad start,
    // else for a bad end.
    m->garderLignes([this, m](int32_t row) {
        const ModeleTableau::Ligne &l = m->toutesLesLignes()[row];
        if (l.texte().isEmpty())
            return false;
        for (int column : {ModeleTableau::Debut, ModeleTableau::Fin}) {
            if (!l.tempsValide(column)) {
                signalerTempsInvalide(l.cellule(column));
                return false;
            }
        }
        return true;
    });
    if (m->ListCount() == 0) {
        Winformations::instance()->EFlongST->setText(Localizables::Loc_Aucune()); // no last end
        return;
    }
    // Sorting comes before the last end is read, so that end belongs to the row with the latest
    // start. It also comes before renumbering, so the numbers follow start order. The rows are
    // marked normalised last, so the next checkList stops early.
    m->trierParDebut();
    Winformations::instance()->EFlongST->setText(m->Cell(m->LastIndex(), ModeleTableau::Fin));
    m->renumeroter();
    m->marquerNormalisee();
}
