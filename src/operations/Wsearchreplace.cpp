/*
 * Builds the search and replace palette: its fields, a result list over a ResultatsRecherche
 * model, and its buttons. The model reads each hit's subtitle text back from the table through the
 * lambda given to it. Controls are created without a place; placeControls sets every geometry from
 * how far the present size differs from the 289 by 375 layout, and the constructor calls it after
 * the first resize. The signals connected here lead to a new search, to the count of ticked hits
 * and to the replacement.
 */
#include "operations/Wsearchreplace.h"

#include "model/Localizables.h"
#include "operations/ResultatsRecherche.h"
#include "platform/gui/Controls.h"
#include "settings/Globales.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

namespace {
// The layout size; anchored controls keep their distances to the edges of this size.
constexpr int kLargeur = 289;
constexpr int kHauteur = 375;


// Small buttons that take no focus and never become the default, so Return in a field does not
// press them.
QPushButton *bevelButton(const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    QFont f = button->font();
    f.setPixelSize(10);
    button->setFont(f);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    return button;
}
} // namespace

Wsearchreplace::Wsearchreplace()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowTitle(Localizables::Loc_SearchReplace());
    // The window is black; the captions are made with whiteLabel so that they read on it.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    // The minimum size keeps the differences in placeControls at no less than -31 in width and -55
    // in height.
    setMinimumSize(258, 320);
    setMaximumSize(32000, 32000);

    createFields();
    createList();
    createButtons();
    // Tab goes from the replacement field to the search field, then the case box, the replace
    // button and the list.
    setTabOrder(EFremplacer, EFrechercher);
    setTabOrder(EFrechercher, CBtenircomptecasse);
    setTabOrder(CBtenircomptecasse, PBreplaceselected);
    setTabOrder(PBreplaceselected, LBresultat);
    resize(kLargeur, kHauteur);
    placeControls();
}

void Wsearchreplace::createFields()
{
    EFremplacer = new QLineEdit(this);
    STrechercher = whiteLabel(Localizables::Loc_Search(), this);
    STremplacer = whiteLabel(Localizables::Loc_ReplaceBy(), this);
    EFrechercher = new QLineEdit(this);
    CBtenircomptecasse = new QCheckBox(Localizables::Loc_Casse(), this);
    // The white caption lies over the box's own, so that it reads on the black window.
    STTenircomptecasse = whiteLabel(Localizables::Loc_Casse(), this);
    STTenircomptecasse->setAutoFillBackground(true);
    // Clicks pass through the white caption to the checkbox beneath, so clicking the text still
    // toggles the box.
    STTenircomptecasse->setAttribute(Qt::WA_TransparentForMouseEvents);
    SToccurencesfound = whiteLabel(QString(), this);
    SToccurencesfound->setAlignment(Qt::AlignCenter);
    SToccurencesfound->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    // Every edit of the search text and every toggle of the case box runs a new search.
    connect(EFrechercher, &QLineEdit::textChanged, this, &Wsearchreplace::EFrechercher_TextChange);
    connect(CBtenircomptecasse, &QCheckBox::toggled, this, &Wsearchreplace::CBtenircomptecasse_Action);
}

void Wsearchreplace::createList()
{
    // The lambda returns the text column of a table row, so the excerpts are read from the table's
    // present text.
    resultatsI = new ResultatsRecherche(
        [](int32_t row) { return Wtableau::instance()->LBst->Cell(row, ModeleTableau::Texte); }, this);
    LBresultat = new QTableView(this);
    LBresultat->setModel(resultatsI);
    LBresultat->setSelectionMode(QAbstractItemView::SingleSelection);
    LBresultat->setSelectionBehavior(QAbstractItemView::SelectRows);
    LBresultat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LBresultat->setShowGrid(false);
    LBresultat->setWordWrap(false);
    LBresultat->setTextElideMode(Qt::ElideNone);
    LBresultat->setSortingEnabled(false);
    LBresultat->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LBresultat->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LBresultat->verticalHeader()->hide();
    LBresultat->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row has the same fixed height: the list font's height plus 4 pixels.
    LBresultat->verticalHeader()->setDefaultSectionSize(LBresultat->fontMetrics().height() + 4);
    QHeaderView *heads = LBresultat->horizontalHeader();
    heads->setSectionsClickable(false);
    heads->setSectionsMovable(false);
    heads->setHighlightSections(false);
    heads->setMinimumSectionSize(16);
    heads->setSectionResizeMode(QHeaderView::Fixed);
    heads->setStretchLastSection(true);
    // Tick column 20 pixels, number column 40; the last column takes the rest of the width.
    heads->resizeSection(ResultatsRecherche::Coche, 20);
    heads->resizeSection(ResultatsRecherche::Numero, 40);
    LBresultat_Open();

    // A click passes its row and column on; LBresultat_CellClick ignores rows outside the present
    // hits.
    connect(LBresultat, &QTableView::clicked, this,
            [this](const QModelIndex &i) { LBresultat_CellClick(i.row(), i.column()); });
    // A change reported by the model leads to verifiercasescochees, which enables the replace
    // button only when at least one hit is ticked.
    connect(resultatsI, &ResultatsRecherche::CellAction, this, &Wsearchreplace::LBresultat_CellAction);
}

void Wsearchreplace::createButtons()
{
    BBrien = bevelButton(Localizables::Loc_RienSel(), this);
    BBtout = bevelButton(Localizables::Loc_ToutSelectionner(), this);
    PBreplaceselected = new QPushButton(Localizables::Loc_RemplacerSelectionne(), this);
    // Disabled until a hit is ticked.
    PBreplaceselected->setEnabled(false);
    PBreplaceselected->setAutoDefault(false);
    connect(BBrien, &QPushButton::clicked, this, &Wsearchreplace::BBrien_Action);
    connect(BBtout, &QPushButton::clicked, this, &Wsearchreplace::BBtout_Action);
    connect(PBreplaceselected, &QPushButton::clicked, this, &Wsearchreplace::PBreplaceselected_Action);
}

// Controls anchored left and right stretch with the width; the list stretches both ways; the
// buttons below it keep their distance to the bottom.
void Wsearchreplace::placeControls()
{
    // For example at 389 by 400, dw is 100 and dh is 25: the list becomes 363 wide and 149 tall,
    // and the buttons below it move down 25.
    const int dw = width() - kLargeur;
    const int dh = height() - kHauteur;
    STrechercher->setGeometry(12, 15, 76, 20);
    EFrechercher->setGeometry(115, 13, 160 + dw, 22);
    STremplacer->setGeometry(12, 49, 98, 20);
    EFremplacer->setGeometry(115, 47, 160 + dw, 22);
    CBtenircomptecasse->setGeometry(10, 81, 265 + dw, 20);
    // The white caption starts at 33, past the checkbox's indicator, and covers the box's own
    // text.
    STTenircomptecasse->setGeometry(33, 81, 236 + dw, 20);
    SToccurencesfound->setGeometry(12, 137, 263 + dw, 20);
    LBresultat->setGeometry(12, 169, 263 + dw, 124 + dh);
    BBrien->setGeometry(12, 299 + dh, 110, 18);
    // BBtout keeps its right edge 14 pixels from the right edge: 165 + 110 is 275 in a 289-wide
    // layout.
    BBtout->setGeometry(165 + dw, 299 + dh, 110, 18);
    PBreplaceselected->setGeometry(12, 335 + dh, 263 + dw, 20);
}
