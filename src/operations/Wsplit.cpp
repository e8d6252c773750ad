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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <climits>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// A divided subtitle ends this long before the cut in part 1.
constexpr double kAvantCoupure = 0.005;

// No more symbolic links are followed on one path, as the system does.
constexpr int kLiensSuivis = 40;

// What the symbolic link `chemin` holds, as it is written there.
QString contenuDuLien(const QString &chemin)
{
    QByteArray cible(PATH_MAX, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(chemin).constData(), cible.data(), size_t(cible.size()));
    return n < 0 ? QString() : QFile::decodeName(cible.left(n));
}

// The file a path leads to, every symbolic link on the way followed: its canonical path when
// it is there; otherwise what the link of that name leads to, or the path its folder leads to
// and its name. A link's relative target is read from the folder the link is in.
QString destination(const QString &chemin, int liens = 0)
{
    const QFileInfo info(chemin);
    const QString canonique = info.canonicalFilePath();
    if (!canonique.isEmpty())
        return canonique;
    if (info.isSymLink() && liens < kLiensSuivis) {
        const QString cible = contenuDuLien(chemin);
        if (!cible.isEmpty())
            return destination(QDir::isAbsolutePath(cible) ? cible : info.path() + u'/' + cible, liens + 1);
    }
    const QString dossier = info.path();
    if (info.fileName().isEmpty() || dossier.size() >= chemin.size())
        return info.absoluteFilePath();
    return QDir(destination(dossier, liens)).filePath(info.fileName());
}

// Two names of one file: the same path, a path through symbolic links to the other's file or
// to its folder (the file there yet or not), or a second hard link of it. Part 2 written there
// would replace part 1.
bool memeFichier(const QString &a, const QString &b)
{
    if (destination(a) == destination(b))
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
