#include "shell/LectureSousTitres.h"

#include "model/Fonctions.h"
#include "model/Localizables.h"
#include "model/MessagesFichiers.h"
#include "platform/Encodings.h"
#include "platform/Files.h"
#include "platform/LargeBuffers.h"
#include "platform/MemoryRoom.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "platform/gui/SystemServices.h"
#include "settings/Globales.h"
#include "settings/Wchoixframerate.h"
#include "settings/Wencodage.h"
#include "table/TexteSubRip.h"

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
// The text of a subtitle is a block of its own in the heap: its units, and at most this many
// bytes beside them (its header, its end, the heap's own).
constexpr qint64 kMemoireParTexte = 48;
// A row of the table and its start kept beside it while the file is read.
constexpr qint64 kMemoireParLigne = sizeof(LigneSousTitre) + sizeof(double);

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

// The text of a file followed as it is read: while it is the SubRip text that the table gives
// for the subtitles read from it, none of it is kept; from the first difference on it is kept
// whole, what was read before written back from those subtitles, whose text it is. When the
// table's rows are asked for, the subtitles come here as they are read and only their rows
// are kept; else they are the reader's.
class SuiviDuTexte
{
public:
    SuiviDuTexte(LectureSousTitres::Usage usage, qsizetype unitesAttendues)
        : egalI(!usage.texteEntier), lignesVouluesI(usage.lignes), attendusI(unitesAttendues)
    {
    }

    // The next subtitle read, when the rows are asked for.
    void recevoir(SousTitre &&st)
    {
        if (lignesI.size() == lignesI.capacity()) {
            // More subtitles than the first ones told: the rows moved into more room, and the
            // texts of the rows to come.
            const qsizetype n = lignesI.size() + lignesI.size() / 2 + 16;
            MemoryRoom::require(n * kMemoireParLigne + (n - lignesI.size()) * kMemoireParTexte);
            agrandir(n);
        }
        debutsI.push_back(st.getDebut().toutEnSecondes());
        lignesI.append(LigneSousTitre(int32_t(lignesI.size() + 1), st.getTexte(), st.getDebut(), st.getFin()));
    }

    // The text that the subtitles read since the last call came from; `lus`, the reader's
    // subtitles when no rows are made.
    void suivre(QStringView lu, const std::vector<SousTitre> &lus)
    {
        luI += lu.size();
        const size_t n = nombre(lus);
        if (!reserveI && n > 0)
            reserver(n);
        if (egalI) {
            TexteSubRip::Comparaison comparaison(lu);
            for (size_t k = premierI; k < n; ++k) {
                if (!comparaison.suivante(ligne(k, lus)))
                    break;
            }
            if (comparaison.egale()) {
                premierI = n;
                return;
            }
            egalI = false;
            // From here on the text is kept whole.
            MemoryRoom::require(attendusI * qint64(sizeof(QChar)));
            texteI = blocs(lus, premierI);
        }
        premierI = n;
        texteI += lu;
    }

    // After the whole text. Subtitles that must be put in order give the table another text,
    // and rows in that order.
    QString finir(const std::vector<SousTitre> &lus, bool enOrdre, bool &texteDuTableau, QList<LigneSousTitre> &lignes)
    {
        if (egalI && !enOrdre) {
            egalI = false;
            texteI = blocs(lus, nombre(lus));
        }
        texteDuTableau = egalI;
        if (lignesVouluesI && !enOrdre)
            ordonner();
        lignes = std::move(lignesI);
        lignesI = QList<LigneSousTitre>();
        debutsI = std::vector<double>();
        return std::move(texteI);
    }

private:
    size_t nombre(const std::vector<SousTitre> &lus) const { return lignesVouluesI ? size_t(lignesI.size()) : lus.size(); }

    LigneSousTitre ligne(size_t k, const std::vector<SousTitre> &lus) const
    {
        if (lignesVouluesI)
            return lignesI[qsizetype(k)];
        const SousTitre &st = lus[k];
        return LigneSousTitre(int32_t(k + 1), st.getTexte(), st.getDebut(), st.getFin());
    }

    QString blocs(const std::vector<SousTitre> &lus, size_t fin) const
    {
        QString texte;
        for (size_t k = 0; k < fin; ++k)
            TexteSubRip::ajouterBloc(texte, ligne(k, lus));
        return texte;
    }

    // Once the first subtitles tell how many the text holds: the room for all of them, their
    // texts, and the whole text when it is kept, asked for at once; then room for all the
    // rows when they are made.
    void reserver(size_t n)
    {
        reserveI = true;
        const auto attendus = qsizetype(double(n) / double(luI) * double(attendusI) * 1.1) + 16;
        const qint64 reste = std::max<qint64>(0, attendusI - luI);
        const qint64 parSousTitre = lignesVouluesI ? kMemoireParLigne : qint64(sizeof(SousTitre));
        MemoryRoom::require(reste * qint64(sizeof(QChar)) * (egalI ? 1 : 2)
                            + std::max<qint64>(0, attendus - qsizetype(n)) * (parSousTitre + kMemoireParTexte));
        if (lignesVouluesI && attendus > lignesI.capacity())
            agrandir(attendus);
    }

    // Room for `n` rows and their starts; throws std::bad_alloc when it cannot be had.
    void agrandir(qsizetype attendus)
    {
        MemoryRoom::reserve(lignesI, attendus);
        LargeBuffers::preferLargePages(lignesI.constData(), lignesI.capacity() * qsizetype(sizeof(LigneSousTitre)));
        debutsI.reserve(size_t(attendus));
        LargeBuffers::preferLargePages(debutsI.data(), qsizetype(debutsI.capacity() * sizeof(double)));
    }

    // By start, rows of equal start in the order of the text, as the set orders its subtitles,
    // then numbered again.
    void ordonner()
    {
        // The rows in order beside the rows read, and the order: a start and an index each,
        // then the index alone.
        MemoryRoom::require(lignesI.size() * qint64(sizeof(LigneSousTitre) + sizeof(std::pair<double, size_t>) + sizeof(size_t)));
        QList<LigneSousTitre> enOrdre;
        MemoryRoom::reserve(enOrdre, lignesI.size());
        for (const size_t k : EnsembleSousTitres::ordreParDebut(debutsI)) {
            enOrdre.append(lignesI[qsizetype(k)]);
            enOrdre.last().setNumero(int32_t(enOrdre.size()));
        }
        lignesI = std::move(enOrdre);
    }

    bool egalI;
    bool lignesVouluesI;
    qsizetype attendusI;
    qsizetype luI = 0;
    size_t premierI = 0; // the first subtitle whose text is still to come
    bool reserveI = false;
    QString texteI;
    QList<LigneSousTitre> lignesI;
    std::vector<double> debutsI;
};

} // namespace

bool LectureSousTitres::lireFichier(const QString &path, Contenu &contenu, Usage usage)
{
    contenu = Contenu();
    Files::Echec echec;
    Files::Lecture lecture;
    const Files::Limites limites{kTailleMax, kMemoireParOctet};
    if (!Globales::Glo_AskEncodingAtEachLaunch && Globales::Glo_MasterEncoding == TextEncoding("UTF-8")) {
        std::optional<EnsembleSousTitres::Lecteur> lecteur;
        std::optional<SuiviDuTexte> suivi;
        Utf8Pieces utf8;
        const auto suivre = [&](QStringView lu) { suivi->suivre(lu, lecteur->lus()); };
        bool valide = true;
        lecture = Files::lireParMorceaux(
            path,
            [&](qint64 taille) {
                lecteur.emplace(Globales::Glo_MasterFPS, Wchoixframerate::demandeFramesParSeconde(), qsizetype(taille));
                suivi.emplace(usage, qsizetype(taille));
                if (usage.lignes)
                    lecteur->recevoir([&](SousTitre &&st) { suivi->recevoir(std::move(st)); });
            },
            [&](QByteArrayView piece) {
                const qsizetype unites = utf8.add(piece, lecteur->place(Utf8Pieces::room(piece.size())));
                if (unites < 0)
                    return valide = false;
                suivre(lecteur->ecrit(unites));
                return true;
            },
            &echec, limites);
        if (lecture == Files::Lecture::Lu && valide && utf8.finish()) {
            try {
                suivre(lecteur->finir());
                contenu.texte = suivi->finir(lecteur->lus(), lecteur->enOrdre(), contenu.texteDuTableau, contenu.lignes);
                contenu.ensemble = lecteur->ensemble();
                contenu.lu = true;
            } catch (const std::bad_alloc &) {
                lecture = Files::Lecture::TropGrand;
            }
        } else if (lecture == Files::Lecture::Lu) {
            // Bytes that are not UTF-8: read again whole, they take the general road, with its
            // question and its count of the bytes replaced.
            suivi.reset();
            lecteur.reset();
            lecture = Files::lire(path, contenu.octets, &echec, limites);
        }
    } else {
        lecture = Files::lire(path, contenu.octets, &echec, limites);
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
    if (contenu.lu) {
        // Valid UTF-8 read as it came, with no question to ask.
        LectureSousTitres lecture;
        lecture.chemin = path;
        lecture.encodage = Globales::Glo_MasterEncoding;
        lecture.texte = std::move(contenu.texte);
        lecture.texteDuTableau = contenu.texteDuTableau;
        lecture.ensemble = std::move(contenu.ensemble);
        lecture.lignes = std::move(contenu.lignes);
        return lecture.retenir() ? std::optional<LectureSousTitres>(std::move(lecture)) : std::nullopt;
    }
    ReglagesEncodage reglages;
    QByteArray &octets = contenu.octets;
    bool demander = Globales::Glo_AskEncodingAtEachLaunch;
    TextEncoding::Decoded decode;
    TextEncoding encodage;
    for (;;) {
        if (demander) {
            // The dialog previews the same bytes as are read: a file changed meanwhile is
            // not read again.
            Wencodage dialog(path, octets);
            if (dialog.exec() != QDialog::Accepted)
                return std::nullopt;
        }
        // The user's answer reads the bytes after a mark of another encoding; unasked, the
        // file is read in what the question would propose (the mark's encoding, UTF-8 that
        // the bytes prove, else the remembered one), which stays this file's alone.
        encodage = demander ? Globales::Glo_MasterEncoding
                            : Encodings::proposed(octets, Globales::Glo_MasterEncoding);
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
    if (!lecture.retenir())
        return std::nullopt;
    reglages.garder();
    return lecture;
}

bool LectureSousTitres::retenir()
{
    piecesIgnorees = ensemble.piecesIgnorees();
    if (ensemble.count() == 0 && lignes.isEmpty() && !texteDuTableau && !sansTexte(texte)) {
        SystemServices::instance()->messageBox(Fonctions::ReplaceInOrder(L::Loc_AucunSousTitre(), {chemin}));
        return false;
    }
    return true;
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
