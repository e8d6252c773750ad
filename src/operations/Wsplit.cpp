#include "operations/Wsplit.h"

#include "model/FTime.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "palettes/Wboutons.h"
#include "palettes/Winformations.h"
#include "platform/FileWriting.h"
#include "palettes/WindowPlaces.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/Wtableau.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <new>

#include <sys/stat.h>

namespace {
// A divided subtitle ends this long before the cut in part 1.
constexpr double kAvantCoupure = 0.005;

// Two names of one file: the same path, a symbolic link to the other (its file there yet or
// not), or a second hard link of it. Part 2 written there would replace part 1.
bool memeFichier(const QString &a, const QString &b)
{
    const auto cible = [](const QString &chemin) {
        const QFileInfo info(chemin);
        return info.isSymLink() ? QFileInfo(info.symLinkTarget()).absoluteFilePath() : info.absoluteFilePath();
    };
    if (cible(a) == cible(b))
        return true;
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A SubRip block, as the table's writer makes one.
QString bloc(const QString &numero, double debut, double fin, const QString &texte)
{
    return numero + u'\n' + FTime(debut).tag() + QStringLiteral(" --> ") + FTime(fin).tag() + u'\n'
           + texte + QStringLiteral("\n\n");
}
} // namespace

Wsplit::Wsplit()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Decouper());
    setModal(true);
    setFixedSize(std::max(110, WindowPlaces::widthForTitle(windowTitle())), 149);

    STblanc11 = new QLabel(Localizables::Loc_EmplacementCoupure(), this);
    STblanc11->setGeometry(6, 6, 96, 35);
    STblanc11->setAlignment(Qt::AlignCenter);
    STblanc11->setWordWrap(true);
    EFsplitDate = new QLineEdit(QStringLiteral("00:00:00,000"), this);
    EFsplitDate->setGeometry(6, 44, 96, 22);
    EFsplitDate->setAlignment(Qt::AlignCenter);
    PBcancel = new QPushButton(Localizables::Loc_Annuler(), this);
    PBcancel->setGeometry(6, 87, 96, 20);
    PBcancel->setAutoDefault(false);
    PBsplit = new QPushButton(Localizables::Loc_Enregistrer(), this);
    PBsplit->setGeometry(6, 119, 96, 20);
    PBsplit->setDefault(true);
    setTabOrder(PBcancel, PBsplit);
    setTabOrder(PBsplit, EFsplitDate);

    connect(PBcancel, &QPushButton::clicked, this, &Wsplit::PBcancel_Action);
    connect(PBsplit, &QPushButton::clicked, this, &Wsplit::PBsplit_Action);
    // Escape answers Cancel.
    connect(this, &QDialog::rejected, this, &QWidget::close);
}

void Wsplit::PBcancel_Action()
{
    close();
}

// Every subtitle that ends before the cut goes whole to part 1. One that runs over the cut is
// divided: part 1 ends it just before the cut, part 2 begins it at zero. The others go to
// part 2, timed from the cut; none starts below zero there.
Wsplit::Parties Wsplit::decouper(double coupure)
{
    const ModeleTableau *m = Wtableau::instance()->LBst->modele();
    const App *app = App::instance();
    Parties p;
    int32_t numero = 0;
    for (int32_t row = 0; row < m->ListCount(); ++row) {
        const double debut = m->debutEnSecondes(row);
        const double fin = m->finEnSecondes(row);
        const QString &texte = m->toutesLesLignes()[row].texte();
        if (fin < coupure) {
            p.partie1 += app->unParseST(row + 1);
            continue;
        }
        if (debut < coupure - kAvantCoupure) {
            p.partie1 += bloc(m->Cell(row, ModeleTableau::Numero), debut, coupure - kAvantCoupure,
                              texte);
        }
        p.partie2 += bloc(QString::number(++numero), std::max(0.0, debut - coupure), fin - coupure,
                          texte);
    }
    return p;
}

QString Wsplit::demanderFichier(const QString &suffixe)
{
    return SystemServices::instance()->saveFile(Localizables::Loc_SousTitres() + suffixe,
                                                {FileTypes1::STsrt().filter()},
                                                Winformations::dossierDesFichiers());
}

void Wsplit::PBsplit_Action()
{
    const FTime coupure(EFsplitDate->text());
    const QString chemin1 = demanderFichier(QStringLiteral(" (1/2).srt"));
    const QString chemin2 = chemin1.isEmpty() ? QString() : demanderFichier(QStringLiteral(" (2/2).srt"));
    if (chemin2.isEmpty()) {
        close();
        return;
    }
    if (memeFichier(chemin1, chemin2)) {
        SystemServices::instance()->messageBox(Localizables::Loc_MemeFichier());
        close();
        return;
    }
    // Neither part is written when either file may not be.
    for (const QString &chemin : {chemin1, chemin2}) {
        if (const std::optional<Files::Echec> refus = FileWriting::refusal(chemin)) {
            SystemServices::instance()->messageBox(MessagesFichiers::ecriture(chemin, *refus));
            close();
            return;
        }
    }
    // Both parts are made whole before either is written: memory too short for them refuses
    // the split with nothing written.
    QList<QByteArray> octets;
    bool encodees = false;
    try {
        const Parties parties = decouper(coupure.toutEnSecondes());
        encodees = Wboutons::encoder({parties.partie1, parties.partie2}, octets);
    } catch (const std::bad_alloc &) {
        octets.clear();
        SystemServices::instance()->messageBox(MessagesFichiers::ecriture(
            chemin1, Files::Echec{std::nullopt, Localizables::Loc_PasAssezDeMemoire()}));
    }
    if (encodees && Wboutons::ecrire(chemin1, octets[0])) {
        // Part 1 is on disk by now: the message about part 2 says so.
        if (const std::optional<Files::Echec> echec = FileWriting::write(chemin2, octets[1]))
            SystemServices::instance()->messageBox(MessagesFichiers::secondePartieNonEcrite(chemin2, *echec, chemin1));
    }
    close();
}
