#include "palettes/Wboutons.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "palettes/Winformations.h"
#include "palettes/Wtexte.h"
#include "platform/FileStamp.h"
#include "platform/FileWriting.h"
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

#include <algorithm>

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

// The converters of UTF-16 and UTF-32 put a byte-order mark before the text, in the
// machine's order unless their name gives one. A saved file has no mark, and a text without
// one reads as big-endian unless its encoding names an order: the rest is then turned to
// big-endian. The mark is what the bytes of one character carry beyond what it adds to a text.
QByteArray sansMarqueDOrdre(const TextEncoding &encodage, QByteArray octets)
{
    static const QByteArray le16("\xFF\xFE", 2), be16("\xFE\xFF", 2);
    static const QByteArray le32("\xFF\xFE\x00\x00", 4), be32("\x00\x00\xFE\xFF", 4);
    const QByteArray un = encodage.encode(QStringLiteral("a")).bytes;
    const QByteArray deux = encodage.encode(QStringLiteral("aa")).bytes;
    const QByteArray marque = un.left(2 * un.size() - deux.size());
    if (!QList<QByteArray>{le16, be16, le32, be32}.contains(marque) || !octets.startsWith(marque))
        return octets;
    octets.remove(0, marque.size());
    const QByteArray nom = encodage.icuName().toUpper();
    if ((marque == le16 || marque == le32) && !nom.contains("LE") && !nom.contains("BE")) {
        const qsizetype largeur = marque.size();
        for (qsizetype i = 0; i + largeur <= octets.size(); i += largeur)
            std::reverse(octets.begin() + i, octets.begin() + i + largeur);
    }
    return octets;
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
        const TextEncoding::Encoded encode = encodage.encode(Text::toLineFeeds(texte));
        if (!encode.error.isEmpty()) {
            SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
                L::Loc_ConversionImpossible(), {encodage.internetName(), encode.error}));
            return false;
        }
        perdus += encode.unmappable;
        octets.append(sansMarqueDOrdre(encodage, encode.bytes));
    }
    return perdus.isEmpty() || accepterPertes(encodage.internetName(), chacunUneFois(perdus));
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
    Wtableau::instance()->checkList();
    Wtexte::instance()->setTexteDuTableau();
    bool general = true;
    if (App::instance()->encodageDesSousTitres() == TextEncoding("UTF-8")) {
        // Nothing to report: the bytes are made from the rows as they are written. A row the
        // general conversion must see leaves the file as it was, for that conversion.
        TexteSubRip::Utf8EnMorceaux morceaux(Wtableau::instance()->LBst->modele()->toutesLesLignes());
        const std::optional<Files::Echec> echec =
            FileWriting::write(path, [&](QByteArray &octets) { return morceaux.suivant(octets); }, &general);
        if (echec) {
            SystemServices::instance()->messageBox(MessagesFichiers::ecriture(path, *echec));
            return false;
        }
    }
    if (general) {
        const QString texte = App::instance()->unParse();
        QList<QByteArray> octets;
        if (!encoder({texte}, octets) || !ecrire(path, octets.first()))
            return false;
    }
    App::instance()->fichierSTSurDisque = FileStamp::of(path);
    Winformations::instance()->EFpisteST->setText(QFileInfo(path).absoluteFilePath());
    App::instance()->soustitresenregistres();
    return true;
}
