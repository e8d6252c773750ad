#include "palettes/Wboutons.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "palettes/Winformations.h"
#include "palettes/Wtexte.h"
#include "platform/FileStamp.h"
#include "platform/FileWriting.h"
#include "platform/MemoryRoom.h"
#include "platform/Text.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "shell/App.h"
#include "shell/FileTypes1.h"
#include "table/TexteSubRip.h"
#include "table/Wtableau.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <new>

using L = Localizables;

namespace {

// The current subtitle file, or an empty text when there is none.
QString fichierCourant()
{
    const QString piste = Winformations::instance()->EFpisteST->text();
    return piste == L::Loc_Aucune() ? QString() : piste;
}

bool estFichierSub(const QString &path)
{
    return FileTypes1::typeNameOf(path) == QLatin1String("Sous_titres_SUB");
}

// Asks whether to write anyway when the encoding cannot hold the characters `perdus`,
// which would be left out.
bool accepterPertes(const QString &encodage, const QString &perdus)
{
    return SystemServices::instance()->question(
               Fonctions::ReplaceInOrder(L::Loc_CaracteresPerdus(), {encodage, perdus}),
               L::Loc_CaracteresOmis(), L::Loc_Enregistrer(), L::Loc_Annuler())
           == 1;
}

// Each character once, in the order met.
QString chacunUneFois(const QString &caracteres)
{
    QList<char32_t> vus;
    for (const char32_t c : caracteres.toUcs4()) {
        if (!vus.contains(c))
            vus.append(c);
    }
    return QString::fromUcs4(vus.constData(), vus.size());
}

// Asked before anything else when the file was changed by another program since it was
// last read or written here.
bool remplacerFichierModifie(const QString &path)
{
    if (!App::instance()->fichierSTSurDisque.changedOnDisk(path))
        return true;
    return SystemServices::instance()->question(
               Fonctions::ReplaceInOrder(L::Loc_FichierModifieAilleurs(), {path}), QString(),
               L::Loc_Oui(), L::Loc_Non())
           == 1;
}

} // namespace

bool Wboutons::ecrire(const QString &path, const QByteArray &octets)
{
    const std::optional<Files::Echec> echec = FileWriting::write(path, octets);
    if (!echec)
        return true;
    SystemServices::instance()->messageBox(MessagesFichiers::ecriture(path, *echec));
    return false;
}

bool Wboutons::encoder(const QStringList &textes, QList<QByteArray> &octets)
{
    const TextEncoding encodage = App::instance()->encodageDesSousTitres();
    QString perdus;
    octets.clear();
    for (const QString &texte : textes) {
        EncodedPieces encode(encodage);
        QByteArray fichier;
        if (!encode.add(Text::toLineFeeds(texte), true, fichier)) {
            SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
                L::Loc_ConversionImpossible(), {encodage.internetName(), encode.error()}));
            return false;
        }
        perdus += encode.unmappable();
        octets.append(fichier);
    }
    return perdus.isEmpty() || accepterPertes(encodage.internetName(), chacunUneFois(perdus));
}

// The text is made and converted a piece at a time as the file is written, so that it is never
// held whole. The question about characters the encoding cannot hold comes once all of them
// are known, before the new file takes the old one's place.
bool Wboutons::ecrireTable(const QString &path, const TextEncoding &encodage)
{
    const QList<LigneSousTitre> &lignes = Wtableau::instance()->LBst->modele()->toutesLesLignes();
    TexteSubRip::TexteEnMorceaux blocs(lignes);
    EncodedPieces encode(encodage);
    QString texte;
    bool refuse = false;
    const std::optional<Files::Echec> echec = FileWriting::write(path, [&](QByteArray &octets) {
        const bool encore = blocs.suivant(texte);
        texte = Text::toLineFeeds(std::move(texte));
        if (!encode.add(texte, !encore, octets))
            return FileWriting::Piece::GiveUp;
        if (encore)
            return FileWriting::Piece::More;
        if (!encode.unmappable().isEmpty()
            && !accepterPertes(encodage.internetName(), chacunUneFois(encode.unmappable()))) {
            refuse = true;
            return FileWriting::Piece::GiveUp;
        }
        return FileWriting::Piece::Last;
    }, nullptr);
    if (echec) {
        SystemServices::instance()->messageBox(MessagesFichiers::ecriture(path, *echec));
        return false;
    }
    if (!encode.error().isEmpty()) {
        SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
            L::Loc_ConversionImpossible(), {encodage.internetName(), encode.error()}));
        return false;
    }
    return !refuse;
}

// Frame-based text is read, never written: the SubRip text of a table read from a SUB file
// goes to a file the user chooses, named after it.
void Wboutons::PBsave_Action()
{
    const QString courant = fichierCourant();
    if (courant.isEmpty())
        PBsaveAs_Action();
    else if (estFichierSub(courant))
        enregistrerSous(QFileInfo(courant).completeBaseName() + QStringLiteral(".srt"));
    else
        save(courant);
}

void Wboutons::PBsaveAs_Action() { enregistrerSous(nomSuggere()); }

void Wboutons::enregistrerSous(const QString &nomSuggere)
{
    const QString path =
        SystemServices::instance()->saveFile(nomSuggere, {FileTypes1::STsrt().filter()},
                                             Winformations::dossierDesFichiers());
    if (!path.isEmpty())
        save(path);
}

QString Wboutons::nomSuggere()
{
    const QString courant = fichierCourant();
    if (!courant.isEmpty())
        return QStringLiteral("(bis)") + QFileInfo(courant).fileName();
    const QString film = Winformations::instance()->EFpisteFilm->text();
    if (film != L::Loc_Aucune())
        return QFileInfo(film).fileName() + QStringLiteral(" (ST).srt");
    return L::Loc_SousTitres() + QStringLiteral(".srt");
}

bool Wboutons::ecrireSelonEncodage(const QString &path)
{
    const TextEncoding encodage = App::instance()->encodageDesSousTitres();
    if (encodage == TextEncoding("UTF-8")) {
        // Nothing to report: the bytes are made from the rows as they are written. A row the
        // general conversion must see leaves the file as it was, for that conversion.
        TexteSubRip::Utf8EnMorceaux morceaux(Wtableau::instance()->LBst->modele()->toutesLesLignes());
        bool general = false;
        const std::optional<Files::Echec> echec =
            FileWriting::write(path, [&](QByteArray &octets) { return morceaux.suivant(octets); }, &general);
        if (echec) {
            SystemServices::instance()->messageBox(MessagesFichiers::ecriture(path, *echec));
            return false;
        }
        if (!general)
            return true;
    }
    return ecrireTable(path, encodage);
}

bool Wboutons::save(const QString &path)
{
    SystemServices *services = SystemServices::instance();
    if (const std::optional<Files::Echec> refus = FileWriting::refusal(path)) {
        services->messageBox(MessagesFichiers::ecriture(path, *refus));
        return false;
    }
    if (!remplacerFichierModifie(path))
        return false;
    if (QFileInfo::exists(path)
        && services->question(L::Loc_ConfirmationEcraser(), L::Loc_ChangementsPerdus(), L::Loc_Oui(),
                              L::Loc_Non())
               != 1)
        return false;
    try {
        // The room the pieces of the file take, asked before the table is touched.
        MemoryRoom::require(kPlacePourEcrire);
        Wtableau::instance()->checkList();
        Wtexte::instance()->setTexteDuTableau();
        if (!ecrireSelonEncodage(path))
            return false;
    } catch (const std::bad_alloc &) {
        services->messageBox(MessagesFichiers::ecriture(path, Files::Echec{std::nullopt, L::Loc_PasAssezDeMemoire()}));
        return false;
    }
    App::instance()->fichierSTSurDisque = FileStamp::of(path);
    Winformations::instance()->EFpisteST->setText(QFileInfo(path).absoluteFilePath());
    App::instance()->soustitresenregistres();
    return true;
}
