/*
 * Builds the fixed-size preferences dialog: a toolbar across the top, a stack of three pages below
 * it and three buttons at the bottom, all placed at absolute coordinates taken from the constants
 * below. The constructor creates the pages in the order that gives them indices 0 to 2, which the
 * toolbar and OK handlers rely on. It then wires the toolbar and the page change, and loads the
 * stored settings into the fields. The texts set while building the constraints page are the same
 * defaults that the Default button restores.
 */
#include "settings/Wpreferences.h"

#include "model/Localizables.h"
#include "platform/Encodings.h"
#include "settings/FramerateText.h"
#include "settings/Globales.h"
#include "settings/TBpreferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int DialogWidth = 388;
constexpr int DialogHeight = 427;
constexpr int ToolbarHeight = 62;
constexpr int ButtonsTop = 388;
constexpr int Margin = 20;
// Right edge shared by every right-aligned field and by the last button: 388 - 20 = 368.
constexpr int FieldRight = DialogWidth - Margin;
constexpr int NarrowField = 50;
constexpr int TimeField = 100;

} // namespace

Wpreferences::Wpreferences()
{
    setWindowTitle(Localizables::Loc_Preferences());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(DialogWidth, DialogHeight);

    TBpreferences1 = new TBpreferences(this);
    TBpreferences1->setGeometry(0, 0, DialogWidth, ToolbarHeight);
    PPsection = new QStackedWidget(this);
    // Height 388 - 62 - 8 = 318, so the pages end 8 pixels above the row of buttons.
    PPsection->setGeometry(0, ToolbarHeight, DialogWidth, ButtonsTop - ToolbarHeight - 8);
    // Added in this order, the pages sit at indices 0, 1 and 2, the numbers TBpreferences1_Action
    // and PBok_Action switch to.
    PPsection->addWidget(createConstraintsPage());
    PPsection->addWidget(createEncodingsPage());
    PPsection->addWidget(createTimingPage());
    createButtons();

    connect(TBpreferences1, &QToolBar::actionTriggered, this, &Wpreferences::TBpreferences1_Action);
    // Only page 0 keeps the Default button visible; it starts visible, matching the first page.
    connect(PPsection, &QStackedWidget::currentChanged, this, &Wpreferences::PPsection_Change);
    PMencodages_Open();
    // Runs after every field exists and replaces the literal texts set while building the pages
    // with the stored settings.
    Event_Open();
}

QWidget *Wpreferences::createConstraintsPage()
{
    auto *page = new QWidget;
    STactiver = new QLabel(Localizables::Loc_Activer(), page);
    QFont bold = STactiver->font();
    bold.setBold(true);
    STactiver->setFont(bold);
    STactiver->setGeometry(Margin, 8, 280, 20);
    CBactiver = new QCheckBox(page);
    CBactiver->setGeometry(FieldRight - 18, 8, 20, 20);
    CBactiver->setChecked(true);
    Separator1 = new QFrame(page);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(Margin, 34, FieldRight - Margin, 2);

    // Places a caption on the left and a right-aligned field ending at FieldRight, 12 pixels
    // apart; the label pointer is taken by reference so the member itself is assigned. With width
    // 50 the field starts at 318 and the label is 368 - 50 - 20 - 12 = 286 wide.
    auto pageField = [&](QLabel *&label, const QString &caption, int top, int width) {
        label = new QLabel(caption, page);
        label->setGeometry(Margin, top + 1, FieldRight - width - Margin - 12, 20);
        auto *field = new QLineEdit(page);
        field->setGeometry(FieldRight - width, top, width, 22);
        return field;
    };
    EFnbcarmaxparligne = pageField(StaticText1, Localizables::Loc_NombreMaxDeCaracteresParLigne(), 46, NarrowField);
    EFnbcarmaxparligne->setText(QStringLiteral("37"));
    EFnbcarminparligne = pageField(StaticText2, Localizables::Loc_NombreMinDeCaracteresParLigne(), 74, NarrowField);
    EFnbcarminparligne->setText(QStringLiteral("3"));
    EFespacementmin = pageField(StaticText7, Localizables::Loc_EspacementMin(), 102, TimeField);
    EFespacementmin->setText(QStringLiteral("00:00:00,250"));

    // Coordinates here are inside the group box and come from its width, so each box needs its
    // geometry set before its fields are added. For a box 348 wide the field starts at 348 - 100 -
    // 12 = 236, and the label, starting at 12, is 212 wide.
    auto groupField = [](QGroupBox *box, QLabel *&label, const QString &caption, int top) {
        label = new QLabel(caption, box);
        label->setGeometry(12, top + 1, box->width() - TimeField - 36, 20);
        auto *field = new QLineEdit(box);
        field->setGeometry(box->width() - TimeField - 12, top, TimeField, 22);
        return field;
    };
    GroupBox2 = new QGroupBox(Localizables::Loc_UneLigne(), page);
    GroupBox2->setGeometry(Margin, 134, FieldRight - Margin, 84);
    EFdureeminuneligne = groupField(GroupBox2, StaticText3, Localizables::Loc_DureeMin(), 24);
    EFdureeminuneligne->setText(QStringLiteral("00:00:01,500"));
    EFdureemaxuneligne = groupField(GroupBox2, StaticText6, Localizables::Loc_DureeMax(), 52);
    EFdureemaxuneligne->setText(QStringLiteral("00:00:03,500"));
    GroupBox3 = new QGroupBox(Localizables::Loc_DeuxLignes(), page);
    GroupBox3->setGeometry(Margin, 226, FieldRight - Margin, 84);
    EFdureemindeuxlignes = groupField(GroupBox3, StaticText4, Localizables::Loc_DureeMin(), 24);
    EFdureemindeuxlignes->setText(QStringLiteral("00:00:01,500"));
    EFdureemaxdeuxlignes = groupField(GroupBox3, StaticText5, Localizables::Loc_DureeMax(), 52);
    EFdureemaxdeuxlignes->setText(QStringLiteral("00:00:06,000"));
    return page;
}

QWidget *Wpreferences::createEncodingsPage()
{
    auto *page = new QWidget;
    StaticText8 = new QLabel(Localizables::Loc_DefaultEncoding(), page);
    StaticText8->setGeometry(Margin, 16, FieldRight - Margin, 20);
    PMencodages = new QComboBox(page);
    PMencodages->setGeometry(Margin, 40, FieldRight - Margin, 24);
    CBaskEncodingAtEachLaunch = new QCheckBox(page);
    CBaskEncodingAtEachLaunch->setGeometry(Margin, 84, 20, 20);
    StaticText9 = new QLabel(Localizables::Loc_AskEncodingAtStart(), page);
    StaticText9->setWordWrap(true);
    StaticText9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText9->setGeometry(Margin + 24, 85, FieldRight - Margin - 24, 40);
    return page;
}

QWidget *Wpreferences::createTimingPage()
{
    auto *page = new QWidget;
    StaticText10 = new QLabel(Localizables::Loc_CurrentFramerate(), page);
    StaticText10->setGeometry(Margin, 18, 220, 20);
    CBXframerate = FramerateText::createCombo(page);
    CBXframerate->setGeometry(FieldRight - TimeField, 16, TimeField, 24);
    // The caption wraps over several lines: the box carries none, a label beside it does,
    // and a click on that label ticks the box as a caption would.
    CBaskFramerateAtEachLaunch = new QCheckBox(page);
    CBaskFramerateAtEachLaunch->setGeometry(Margin, 58, 20, 20);
    auto *caption = new QLabel(Localizables::Loc_AskFramerateAtStart(), page);
    caption->setWordWrap(true);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setGeometry(Margin + 24, 59, FieldRight - Margin - 24, 40);
    // The filter lets eventFilter recognise this label by the object name set next; the name there
    // and here must match.
    caption->installEventFilter(this);
    caption->setObjectName(QStringLiteral("captionAskFramerate"));
    return page;
}

void Wpreferences::createButtons()
{
    const int width = 100;
    // Spreads three 100-pixel buttons between the margins: (388 - 40 - 300) / 2 = 24, placing them
    // at 20, 144 and 268 so the last ends at 368.
    const int gap = (DialogWidth - 2 * Margin - 3 * width) / 2;
    PBannuler = new QPushButton(Localizables::Loc_Annuler(), this);
    PBannuler->setGeometry(Margin, ButtonsTop, width, 26);
    PBdefaut = new QPushButton(Localizables::Loc_Defaut(), this);
    PBdefaut->setGeometry(Margin + width + gap, ButtonsTop, width, 26);
    PBok = new QPushButton(QStringLiteral("OK"), this);
    PBok->setGeometry(Margin + 2 * (width + gap), ButtonsTop, width, 26);
    // Enter triggers OK; the other two never become the default when focused, so Enter keeps going
    // to OK.
    PBok->setDefault(true);
    PBok->setAutoDefault(true);
    PBannuler->setAutoDefault(false);
    PBdefaut->setAutoDefault(false);
    connect(PBok, &QPushButton::clicked, this, &Wpreferences::PBok_Action);
    connect(PBannuler, &QPushButton::clicked, this, &Wpreferences::PBannuler_Action);
    connect(PBdefaut, &QPushButton::clicked, this, &Wpreferences::PBdefaut_Action);
}
