/*
 * Builds the shift dialog and hands its choices to App. The range is chosen with two radio
 * buttons, and the two number fields of the first are fitted into its caption. The two tabs are
 * empty widgets: each page's controls are children of the dialog, listed in m_pageControls with
 * their page number, and showPage shows only those of the current tab. fillFromTable fills the
 * range and the affine anchors from the table. PBdecaler_Action reads the range, picks a constant
 * or affine shift by the current tab, calls App and closes the dialog; Cancel and Escape close it
 * with no call.
 */
#include "operations/Wdecaler.h"

#include "model/FTime.h"
#include "model/Localizables.h"
#include "platform/Numbers.h"
#include "shell/App.h"
#include "table/Wtableau.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

namespace {
// Tab indexes, in the order the tabs are added; they are also the page numbers stored with each
// page control.
enum Page { ConstantPage = 0, AffinePage = 1 };

// Reads a field as a whole number through Numbers::Val, then narrows it with Numbers::toInt32.
int32_t numberOf(const QLineEdit *field)
{
    return Numbers::toInt32(Numbers::Val(field->text()));
}
} // namespace

Wdecaler::Wdecaler()
{
    setWindowTitle(Localizables::Loc_Decalage());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(389, 366);

    StaticText1 = new QLabel(Localizables::Loc_DecalerST(), this);
    StaticText1->setGeometry(0, 7, 389, 20);
    StaticText1->setAlignment(Qt::AlignCenter);

    // The range controls are made before the tab widget, and each page's controls after it; those
    // are siblings of the tab widget, not its children, so they are drawn over its panel.
    createRange();
    TPtypedecalage = new QTabWidget(this);
    TPtypedecalage->setGeometry(20, 98, 347, 195);
    TPtypedecalage->addTab(new QWidget, Localizables::Loc_Constant());
    TPtypedecalage->addTab(new QWidget, Localizables::Loc_Affine());
    createConstantPage();
    createAffinePage();

    PBcancel = new QPushButton(Localizables::Loc_Annuler(), this);
    PBcancel->setGeometry(195, 326, 80, 20);
    PBcancel->setAutoDefault(false);
    PBdecaler = new QPushButton(Localizables::Loc_DecalerSP(), this);
    PBdecaler->setGeometry(287, 326, 80, 20);
    PBdecaler->setDefault(true);

    connect(RBduNauN, &QRadioButton::clicked, this, &Wdecaler::RBduNauN_Action);
    connect(RBtous, &QRadioButton::clicked, this, &Wdecaler::RBtous_Action);
    connect(PBcancel, &QPushButton::clicked, this, &Wdecaler::PBcancel_Action);
    connect(PBdecaler, &QPushButton::clicked, this, &Wdecaler::PBdecaler_Action);
    // currentChanged passes the new tab index, which is the page number showPage compares with.
    connect(TPtypedecalage, &QTabWidget::currentChanged, this, &Wdecaler::showPage);
    // Escape closes the dialog like Cancel: reject() ends in close().
    connect(this, &QDialog::rejected, this, &QWidget::close);

    // Filled once every field exists; showPage then hides the Affine controls, since the tab
    // widget opens on its first tab.
    fillFromTable();
    showPage(ConstantPage);
}

void Wdecaler::createRange()
{
    RBduNauN = new QRadioButton(Localizables::Loc_DuNauN(), this);
    RBduNauN->setGeometry(60, 40, 215, 20);
    // Page -1 keeps the range fields out of m_pageControls, so showPage never hides them.
    EFduN = field(QString(), QRect(131, 39, 51, 22), false, -1);
    EFauN = field(QString(), QRect(224, 39, 51, 22), false, -1);
    // Disabled because Tous starts checked; RBduNauN_Action enables them.
    EFduN->setEnabled(false);
    EFauN->setEnabled(false);
    placeRangeFields();
    RBtous = new QRadioButton(Localizables::Loc_Tous(), this);
    RBtous->setGeometry(60, 66, 59, 20);
    RBtous->setChecked(true);
    auto *group = new QButtonGroup(this);
    group->addButton(RBduNauN);
    group->addButton(RBtous);
}

// The two number fields stand in the caption's run of blanks and after its last word, at
// places measured in the font the caption is drawn with, so that no word touches a field.
void Wdecaler::placeRangeFields()
{
    constexpr int kMargin = 6;
    QString caption = RBduNauN->text();
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    const QRegularExpressionMatch gap = blanks.match(caption);
    // Without a run of two or more blanks the fields keep the places given in createRange.
    if (!gap.hasMatch())
        return;
    const QFontMetrics metrics(RBduNauN->font());
    // A face with narrow blanks gets more of them, so that the first field fits between the words.
    const int room = EFduN->width() + 2 * kMargin;
    QString run = gap.captured();
    // With a field 51 pixels wide, room is 51 + 2 × 6 = 63: blanks are added until the run is at
    // least 63 pixels wide in this font.
    while (metrics.horizontalAdvance(run) < room)
        run += QLatin1Char(' ');
    caption.replace(gap.capturedStart(), gap.capturedLength(), run);
    RBduNauN->setText(caption);
    QStyleOptionButton option;
    option.initFrom(RBduNauN);
    // The caption's left edge in dialog coordinates: the button's x plus where the style starts
    // the text after the radio indicator.
    const int textLeft = RBduNauN->x()
        + RBduNauN->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, RBduNauN).left();
    // The first field starts kMargin past the words before the run, and the second kMargin past
    // the end of the whole caption.
    const int first = textLeft + metrics.horizontalAdvance(caption.left(gap.capturedStart())) + kMargin;
    const int end = textLeft + metrics.horizontalAdvance(caption);
    EFduN->move(first, EFduN->y());
    EFauN->move(end + kMargin, EFauN->y());
    // The button ends 2 pixels past its caption, so the whole text shows and the button stops
    // short of the second field.
    RBduNauN->resize(end - RBduNauN->x() + 2, RBduNauN->height());
}

void Wdecaler::createConstantPage()
{
    StaticText2 = label(Localizables::Loc_De(), QRect(76, 167, 56, 20), Qt::AlignCenter, ConstantPage);
    EFdecalage = field(QStringLiteral("00:00:00,000"), QRect(144, 166, 100, 22), true, ConstantPage);
    GroupBox2 = new QGroupBox(this);
    GroupBox2->setGeometry(39, 220, 310, 30);
    // The group box is not made through label or field, so it is listed here by hand; its radio
    // buttons are its children and are hidden with it.
    m_pageControls.append({GroupBox2, ConstantPage});
    RBversDebut = new QRadioButton(Localizables::Loc_VersDebut(), GroupBox2);
    // Child geometry is the dialog coordinates minus the box's origin at (39, 220).
    RBversDebut->setGeometry(49 - 39, 226 - 220, 147, 20);
    RBversDebut->setChecked(true);
    RBversFin = new QRadioButton(Localizables::Loc_VersFin(), GroupBox2);
    RBversFin->setGeometry(208 - 39, 226 - 220, 138, 20);
}

void Wdecaler::createAffinePage()
{
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    StaticText3 = label(Localizables::Loc_Lesoustitre(), QRect(22, 135, 154, 20), right, AffinePage);
    // The subtitle number fields are left-aligned; the time fields of this page are centred.
    EFlineairenumero1 = field(QString(), QRect(187, 134, 51, 22), false, AffinePage);
    StaticText4 = label(Localizables::Loc_Devraitcommencera(), QRect(22, 166, 154, 20), right, AffinePage);
    EFlineaireposition1 = field(QString(), QRect(187, 165, 100, 22), true, AffinePage);
    StaticText5 = label(QStringLiteral("."), QRect(291, 166, 10, 20), Qt::AlignCenter, AffinePage);
    StaticText6 = label(Localizables::Loc_Lesoustitre(), QRect(22, 200, 154, 20), right, AffinePage);
    EFlineairenumero2 = field(QString(), QRect(187, 199, 51, 22), false, AffinePage);
    StaticText7 = label(Localizables::Loc_Devraitcommencera(), QRect(22, 230, 154, 20), right, AffinePage);
    EFlineaireposition2 = field(QString(), QRect(187, 229, 100, 22), true, AffinePage);
    StaticText8 = label(QStringLiteral("."), QRect(291, 230, 10, 20), Qt::AlignCenter, AffinePage);
    StaticText9 = label(Localizables::Loc_PrecisionAffine(), QRect(50, 262, 251, 25), Qt::AlignCenter,
                        AffinePage);
    StaticText9->setWordWrap(true);
    QFont small = StaticText9->font();
    // The note under the Affine page is set at 10 pixels and wraps within its 251 by 25 rectangle.
    small.setPixelSize(10);
    StaticText9->setFont(small);
}

QLabel *Wdecaler::label(const QString &text, const QRect &place, Qt::Alignment align, int page)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(place);
    l->setAlignment(align);
    // Only controls given a page number of 0 or more are shown and hidden by showPage.
    if (page >= 0)
        m_pageControls.append({l, page});
    return l;
}

QLineEdit *Wdecaler::field(const QString &text, const QRect &place, bool centred, int page)
{
    auto *f = new QLineEdit(text, this);
    f->setGeometry(place);
    if (centred)
        f->setAlignment(Qt::AlignCenter);
    if (page >= 0)
        m_pageControls.append({f, page});
    return f;
}

// The defaults of every opening: the whole table, and on the Affine page the identity
// through its first and last subtitles.
void Wdecaler::fillFromTable()
{
    const ListeSousTitres *rows = Wtableau::instance()->LBst;
    // The fields hold 1-based subtitle numbers while Cell takes 0-based rows: number n is row n -
    // 1.
    const int32_t n = rows->ListCount();
    EFduN->setText(QStringLiteral("1"));
    EFauN->setText(QString::number(n));
    EFlineairenumero1->setText(QStringLiteral("1"));
    EFlineaireposition1->setText(rows->Cell(0, ModeleTableau::Debut));
    EFlineairenumero2->setText(QString::number(n));
    EFlineaireposition2->setText(rows->Cell(n - 1, ModeleTableau::Debut));
}

void Wdecaler::showPage(int page)
{
    // Controls of the other page are hidden; each control is also raised to the top of the
    // dialog's children.
    for (const auto &[control, onPage] : m_pageControls) {
        control->setVisible(onPage == page);
        control->raise();
    }
}

void Wdecaler::RBduNauN_Action()
{
    EFduN->setEnabled(true);
    EFauN->setEnabled(true);
}

void Wdecaler::RBtous_Action()
{
    EFduN->setEnabled(false);
    EFauN->setEnabled(false);
}

void Wdecaler::PBcancel_Action()
{
    close();
}

void Wdecaler::PBdecaler_Action()
{
    // With Tous checked the range is the whole table, 1 to ListCount, whatever the range fields
    // hold.
    int32_t premier = 1;
    int32_t dernier = Wtableau::instance()->LBst->ListCount();
    if (!RBtous->isChecked()) {
        premier = numberOf(EFduN);
        dernier = numberOf(EFauN);
    }
    if (TPtypedecalage->currentIndex() == ConstantPage) {
        // Vers le début gives a direction of -1 and the other choice +1; the typed time is passed
        // unsigned with it.
        const int32_t sens = RBversDebut->isChecked() ? -1 : 1;
        App::instance()->decalerSousTitresConstante(sens, FTime(EFdecalage->text()), premier, dernier);
    } else {
        const int32_t numero1 = numberOf(EFlineairenumero1);
        const FTime position1(EFlineaireposition1->text());
        const int32_t numero2 = numberOf(EFlineairenumero2);
        const FTime position2(EFlineaireposition2->text());
        App::instance()->decalerSousTitresLineaire(numero1, position1, numero2, position2, premier,
                                                   dernier);
    }
    // The dialog closes after either call; each opening builds it anew.
    close();
}
