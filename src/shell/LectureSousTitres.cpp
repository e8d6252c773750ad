#include "shell/LectureSousTitres.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "settings/Wchoixframerate.h"
#include "settings/Wencodage.h"

#include <limits>
#include <new>

using L = Localizables;

namespace {

// Lines listed by the message on pieces left out.
constexpr size_t kLignesCitees = 5;

// Lines, pieces and rows are counted in 32 bits: a larger file could hold more lines than
// they count.
constexpr qint64 kTailleMax = std::numeric_limits<int32_t>::max();
// The file's bytes and their text side by side while it is decoded: UTF-16 takes at most
// two bytes for each byte of a subtitle file.
constexpr int kMemoireParOctet = 3;

// The encoding question's settings as they were before the read, put back when it is
// cancelled or refused.
class ReglagesEncodage
{
public:
    ReglagesEncodage()
        : m_encodage(Globales::Glo_MasterEncoding), m_demander(Globales::Glo_AskEncodingAtEachLaunch)
    {
    }
    ~ReglagesEncodage()
    {
        if (m_retablir) {
            Globales::Glo_MasterEncoding = m_encodage;
            Globales::Glo_AskEncodingAtEachLaunch = m_demander;
        }
    }
    void garder() { m_retablir = false; }

private:
    TextEncoding m_encodage;
    bool m_demander;
    bool m_retablir = true;
};

// The 1-based line of the text's QString index, line ends counted as the readers count them.
qsizetype ligneDe(const QString &texte, qsizetype index)
{
    return Text::toLineFeeds(texte.left(index)).count(u'\n') + 1;
}

bool sansTexte(QStringView texte)
{
    for (const QChar c : texte) {
        if (!c.isSpace() && !SousTitre::estLigneBlanche(QStringView(&c, 1)))
            return false;
    }
    return true;
}

// Asks whether to go back to the encoding question (true), and answers in `lire` whether the
// user reads the text anyway; cancelling answers false with `lire` false.
bool redemanderEncodage(const QString &path, const TextEncoding &encodage,
                        const TextEncoding::Decoded &decode, bool &lire)
{
    const QString message = Fonctions::ReplaceInOrder(
        L::Loc_OctetsInvalides(), {QString::number(decode.replacedBytes), path, encodage.internetName(),
                                   QString::number(ligneDe(decode.text, decode.firstReplaced))});
    const int reponse = SystemServices::instance()->question(message, L::Loc_OctetsRemplaces(),
                                                             L::Loc_ChoisirEncodage(), L::Loc_Annuler(),
                                                             L::Loc_LireQuandMeme());
    lire = reponse == 3;
    return reponse == 1;
}

} // namespace

bool LectureSousTitres::lireFichier(const QString &path, Contenu &contenu)
{
    contenu = Contenu();
    Files::Echec echec;
    Files::Lecture lecture;
    if (!Globales::Glo_AskEncodingAtEachLaunch && Globales::Glo_MasterEncoding == TextEncoding("UTF-8")) {
        std::optional<Utf8Pieces> pieces;
        lecture = Files::lireParMorceaux(
            path, [&](qint64 taille) { pieces.emplace(qsizetype(taille)); },
            [&](QByteArrayView piece) { pieces->add(piece); }, &echec, {kTailleMax, kMemoireParOctet});
        if (lecture == Files::Lecture::Lu) {
            try {
                contenu.decode = pieces->finish(contenu.texte, contenu.octets);
            } catch (const std::bad_alloc &) {
                lecture = Files::Lecture::TropGrand;
            }
        }
    } else {
        lecture = Files::lire(path, contenu.octets, &echec, {kTailleMax, kMemoireParOctet});
    }
    switch (lecture) {
    case Files::Lecture::Lu:
        return true;
    case Files::Lecture::TropGrand:
        contenu = Contenu();
        signalerTropGrand(path);
        return false;
    case Files::Lecture::PasOrdinaire:
    case Files::Lecture::Echec:
        break;
    }
    contenu = Contenu();
    SystemServices::instance()->messageBox(MessagesFichiers::lecture(path, echec));
    return false;
}

std::optional<LectureSousTitres> LectureSousTitres::depuisContenu(const QString &path, Contenu contenu)
{
    try {
        return lire(path, std::move(contenu));
    } catch (const std::bad_alloc &) {
        // What was read so far is let go on the way here; the settings are as they were.
        signalerTropGrand(path);
        return std::nullopt;
    }
}

std::optional<LectureSousTitres> LectureSousTitres::lire(const QString &path, Contenu contenu)
{
    ReglagesEncodage reglages;
    QByteArray &octets = contenu.octets;
    const TextEncoding marque = TextEncoding::byByteOrderMark(octets);
    bool demander = Globales::Glo_AskEncodingAtEachLaunch;
    TextEncoding::Decoded decode;
    TextEncoding encodage;
    if (contenu.decode) {
        // Valid UTF-8 read with neither question to ask: what the decoding below gives.
        encodage = Globales::Glo_MasterEncoding;
        decode.text = std::move(contenu.texte);
    }
    while (!contenu.decode) {
        if (demander) {
            // The dialog previews the same bytes as are read: a file changed meanwhile is
            // not read again.
            Wencodage dialog(path, octets);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
        }
        // The user's answer reads the bytes after a mark of another encoding; unasked, the
        // mark decides.
        encodage = marque.isValid() && !demander ? marque : Globales::Glo_MasterEncoding;
        decode = encodage.decodeReporting(encodage.withoutForeignMark(octets));
        if (decode.replacedBytes == 0)
            break;
        bool lire = false;
        demander = redemanderEncodage(path, encodage, decode, lire);
        if (lire)
            break;
        if (!demander)
            return std::nullopt;
    }

    octets = QByteArray(); // decoded: the bytes are no longer needed

    LectureSousTitres lecture;
    lecture.chemin = path;
    lecture.encodage = encodage;
    lecture.texte = Text::toLineFeeds(std::move(decode.text));
    lecture.ensemble = EnsembleSousTitres(lecture.texte, Globales::Glo_MasterFPS,
                                          Wchoixframerate::demandeFramesParSeconde());
    lecture.piecesIgnorees = lecture.ensemble.piecesIgnorees();
    if (lecture.ensemble.count() == 0 && !sansTexte(lecture.texte)) {
        SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(L::Loc_AucunSousTitre(), {path}));
        return std::nullopt;
    }
    reglages.garder();
    return lecture;
}

void LectureSousTitres::signalerTropGrand(const QString &path)
{
    SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(L::Loc_FichierTropGrand(), {path}));
}

void LectureSousTitres::signalerPiecesIgnorees() const
{
    const std::vector<int32_t> &lignes = piecesIgnorees;
    if (lignes.empty())
        return;
    QStringList citees;
    for (size_t k = 0; k < lignes.size() && k < kLignesCitees; ++k)
        citees << QString::number(lignes[k]);
    QString liste = citees.join(QStringLiteral(", "));
    if (lignes.size() > kLignesCitees)
        liste += QStringLiteral(", ...");
    SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(
        L::Loc_PiecesIgnorees(), {QString::number(lignes.size()), chemin, liste}));
}
