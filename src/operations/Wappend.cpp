#include "operations/Wappend.h"

#include "model/Fonctions.h"
#include "model/FTime.h"
#include "model/Localizables.h"
#include "operations/Decalages.h"
#include "palettes/WindowPlaces.h"
#include "palettes/Winformations.h"
#include "platform/MemoryRoom.h"
#include "platform/Text.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <new>

namespace {

QLabel *centredLabel(const QString &text, const QRect &place, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

QRadioButton *modeButton(const QString &caption, int top, QGroupBox *box, QButtonGroup *group)
{
    auto *button = new QRadioButton(caption, box);
    button->setGeometry(23 - 12, top - 14, 140, 20);
    group->addButton(button);
    return button;
}

ModeleTableau *lignes()
{
    return Wtableau::instance()->LBst->modele();
}

// A time text made apart, in a list of them: the text's place in the list and its block
// ("HH:MM:SS,mmm" and its header, in the heap).
constexpr qint64 kMemoireTemps = sizeof(QString) + 64;

} // namespace

Wappend::Wappend()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Concatener());
    setModal(true);
    // Wide enough for the window manager to show the whole title.
    setFixedSize(std::max(184, WindowPlaces::widthForTitle(windowTitle())), 442);

    GBposition = new QGroupBox(QStringLiteral("Position"), this);
    GBposition->setGeometry(12, 14, 158, 135);
    auto *group = new QButtonGroup(this);
    RBauDebut = modeButton(Localizables::Loc_AjouterAuDebut(), 48, GBposition, group);
    RBaLaFin = modeButton(Localizables::Loc_AjouterALaFin(), 80, GBposition, group);
    RBsuperposer = modeButton(Localizables::Loc_Superposer(), 112, GBposition, group);
    RBaLaFin->setChecked(true);

    QString avertissement = Localizables::Loc_AvertissementConcatener();
    avertissement.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    STblanc21 = centredLabel(avertissement, QRect(12, 161, 158, 99), this);
    QFont small = STblanc21->font();
    small.setPixelSize(10);
    STblanc21->setFont(small);
    STblanc1 = centredLabel(Localizables::Loc_LaisserBlanc(), QRect(6, 259, 172, 20), this);
    EFblanc = new QLineEdit(QStringLiteral("00:00:00,000"), this);
    EFblanc->setGeometry(37, 283, 100, 22);
    EFblanc->setAlignment(Qt::AlignCenter);
    STblanc2 = centredLabel(Localizables::Loc_EntreAnciensSTEtNouveaux(), QRect(15, 311, 145, 58), this);

    PBcancel = new QPushButton(Localizables::Loc_Annuler(), this);
    PBcancel->setGeometry(12, 370, 158, 20);
    PBcancel->setAutoDefault(false);
    PBappend = new QPushButton(Localizables::Loc_Concatener(), this);
    PBappend->setGeometry(12, 402, 158, 20);
    PBappend->setDefault(true);

    connect(RBauDebut, &QRadioButton::clicked, this, &Wappend::RBauDebut_Action);
    connect(RBaLaFin, &QRadioButton::clicked, this, &Wappend::RBaLaFin_Action);
    connect(RBsuperposer, &QRadioButton::clicked, this, &Wappend::RBsuperposer_Action);
    connect(PBcancel, &QPushButton::clicked, this, &Wappend::PBcancel_Action);
    connect(PBappend, &QPushButton::clicked, this, &Wappend::PBappend_Action);
    // Escape answers Cancel.
    connect(this, &QDialog::rejected, this, &QWidget::close);
}

int Wappend::exec()
{
    if (!ouvert) {
        ouvert = true;
        if (!Event_Open()) {
            close();
            return Rejected;
        }
    }
    return QDialog::exec();
}

void Wappend::setVisible(bool visible)
{
    if (visible && !ouvert) {
        ouvert = true;
        if (!Event_Open()) {
            close();
            return;
        }
    }
    QDialog::setVisible(visible);
}

bool Wappend::Event_Open()
{
    fichierAAjouter = SystemServices::instance()->openFile(
        {FileTypes1::STsrt().filter(), FileTypes1::STsub().filter()}, Winformations::dossierDesFichiers());
    return !fichierAAjouter.isEmpty() && QFileInfo::exists(fichierAAjouter);
}

void Wappend::autoriserBlanc(bool enable)
{
    STblanc1->setEnabled(enable);
    STblanc2->setEnabled(enable);
    EFblanc->setEnabled(enable);
}

void Wappend::RBauDebut_Action()
{
    autoriserBlanc(RBauDebut->isChecked());
}

void Wappend::RBaLaFin_Action()
{
    autoriserBlanc(RBaLaFin->isChecked());
}

void Wappend::RBsuperposer_Action()
{
    autoriserBlanc(!RBsuperposer->isChecked());
}

void Wappend::PBcancel_Action()
{
    close();
}

std::optional<LectureSousTitres> Wappend::lireFichier() const
{
    LectureSousTitres::Contenu contenu;
    if (!LectureSousTitres::lireFichier(fichierAAjouter, contenu, {}))
        return std::nullopt;
    // The answer to the encoding question reads this file only: the present subtitles keep
    // the encoding they are saved in, and the next file opened is read as before.
    const TextEncoding duTableau = Globales::Glo_MasterEncoding;
    std::optional<LectureSousTitres> lecture = LectureSousTitres::depuisContenu(fichierAAjouter, std::move(contenu));
    Globales::Glo_MasterEncoding = duTableau;
    return lecture;
}

void Wappend::PBappend_Action()
{
    std::optional<LectureSousTitres> lecture;
    if (fichierAAjouter.isEmpty() || !QFileInfo::exists(fichierAAjouter) || !(lecture = lireFichier())) {
        close();
        return;
    }
    const EnsembleSousTitres &ensemble = lecture->ensemble;
    const QString blanc = EFblanc->text();
    App *app = App::instance();
    bool fait = true;
    try {
        // The room for the whole work is there before anything changes: the rows made apart,
        // the table's rows with the new ones, putting them in order; before the present ones,
        // the times of every row written apart as well.
        ModeleTableau *m = lignes();
        qint64 besoin = m->memoirePourAjouter(ensemble.count());
        if (RBauDebut->isChecked())
            besoin += 2 * kMemoireTemps * (qint64(m->ListCount()) + ensemble.count());
        MemoryRoom::require(besoin);
        // The new rows are all made before the table takes them.
        if (RBaLaFin->isChecked())
            fait = ajouterALaFin(ensemble, blanc);
        else if (RBauDebut->isChecked())
            fait = ajouterAuDebut(ensemble, blanc);
        else
            app->ajouterSousTitres(ensemble);
    } catch (const std::bad_alloc &) {
        lecture.reset();
        LectureSousTitres::signalerTropGrand(fichierAAjouter);
        close();
        return;
    }
    if (fait) {
        app->soustitresmodifies();
        lecture->signalerPiecesIgnorees();
    }
    close();
}

// The file after the present subtitles: its times move to the end of the last one plus the gap.
// A time moved past the latest a subtitle can have is refused, as a shift is, before anything
// changes.
bool Wappend::ajouterALaFin(const EnsembleSousTitres &ensemble, const QString &blanc)
{
    const int32_t n = lignes()->ListCount();
    const FTime fin = n > 0 ? FTime(lignes()->Cell(n - 1, ModeleTableau::Fin)) : FTime();
    const FTime decalage = fin.ajouter(FTime(blanc));
    const double d = decalage.toutEnSecondes();
    for (int32_t k = 1; k <= ensemble.count(); ++k) {
        const SousTitre *st = ensemble.get(k);
        if (st->getDebut().toutEnSecondes() + d > Decalages::dernierTemps()
            || st->getFin().toutEnSecondes() + d > Decalages::dernierTemps()) {
            Decalages::refuserApresLaFin();
            return false;
        }
    }
    App::instance()->ajouterSousTitres(ensemble, decalage);
    if (n > 0)
        noteSeparation(n);
    return true;
}

// The file before the present subtitles: its subtitles keep their own times and the present
// ones move later by the end of the last of them plus the gap. The file is read in among the
// present rows; the rows' identities then tell the two apart, so no time has to keep them
// apart while it is read. A file that gives no subtitle leaves the present ones where they were.
bool Wappend::ajouterAuDebut(const EnsembleSousTitres &ensemble, const QString &blanc)
{
    App *app = App::instance();
    ModeleTableau *m = lignes();
    if (m->ListCount() == 0) {
        app->ajouterSousTitres(ensemble);
        return true;
    }
    const int32_t premiereLue = ModeleTableau::prochaineIdentite();
    // Reading normalises the table, which may move the present first start up to its floor:
    // that subtitle moves from where it was.
    const int32_t premiere = m->identite(0);
    const QString debutPremiere = m->Cell(0, ModeleTableau::Debut);
    app->parsed = false;
    app->ajouterSousTitres(ensemble);
    const int32_t total = m->ListCount();
    int32_t lues = 0;
    int32_t derniereLue = -1;
    for (int32_t row = 0; row < total; ++row) {
        if (m->identite(row) >= premiereLue) {
            ++lues;
            derniereLue = row;
        }
    }
    if (lues == 0)
        return true;
    const double d = m->finEnSecondes(derniereLue) + FTime(blanc).toutEnSecondes();
    QStringList debuts, fins;
    try {
        MemoryRoom::reserve(debuts, total);
        MemoryRoom::reserve(fins, total);
    } catch (const std::bad_alloc &) {
        retirerLesLues(premiereLue, premiere, debutPremiere);
        throw;
    }
    for (int32_t row = 0; row < total; ++row) {
        if (m->identite(row) >= premiereLue) {
            debuts.append(m->Cell(row, ModeleTableau::Debut));
            fins.append(m->Cell(row, ModeleTableau::Fin));
            continue;
        }
        const double debut = (m->identite(row) == premiere ? ModeleTableau::enSecondes(debutPremiere)
                                                           : m->debutEnSecondes(row)) + d;
        const double fin = m->finEnSecondes(row) + d;
        if (debut > Decalages::dernierTemps() || fin > Decalages::dernierTemps()) {
            retirerLesLues(premiereLue, premiere, debutPremiere);
            Decalages::refuserApresLaFin();
            return false;
        }
        debuts.append(FTime(debut).tag());
        fins.append(FTime(fin).tag());
    }
    m->setTimes(0, debuts, fins);
    Wtableau::instance()->checkList();
    noteSeparation(lues);
    return true;
}

// Takes the subtitles read from the file out again and puts the present first start back.
void Wappend::retirerLesLues(int32_t premiereLue, int32_t premiere, const QString &debutPremiere)
{
    ModeleTableau *m = lignes();
    m->garderLignes([m, premiereLue](int32_t row) { return m->identite(row) < premiereLue; });
    const int32_t row = m->ligneDe(premiere);
    if (row >= 0 && m->Cell(row, ModeleTableau::Debut) != debutPremiere)
        m->setCell(row, ModeleTableau::Debut, debutPremiere);
    m->renumeroter();
}

void Wappend::noteSeparation(int32_t avant)
{
    SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
        Localizables::Loc_NoteSeparation(), {QString::number(avant), QString::number(avant + 1)}));
}
