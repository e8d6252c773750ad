#pragma once

#include "model/SousTitre.h"
#include "platform/LargeBuffers.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The subtitles read from one file, in ascending order of start (subtitles with equal starts
// in the order they were read or added) and numbered 1..count.
class EnsembleSousTitres
{
public:
    // Asked once, before the first line of frame-based text is read; answers the frame rate
    // to read it with (for instance after asking the user).
    using DemandeFramesParSeconde = std::function<double()>;

    EnsembleSousTitres() = default;

    // Reads a whole subtitle file text, whose line ends are already LF. A byte-order mark at
    // its start is ignored. Text whose first character is "{" is frame-based, one subtitle per
    // line; anything else is SubRip, blocks separated by one or more blank lines, where a
    // number line followed by a valid time line, or a valid time line after a text line, also
    // starts a new subtitle. `framesParSeconde` turns frame numbers into times. When `demande`
    // is set and the text is frame-based, it is called once before any line is read and its
    // answer is the rate used instead; SubRip text never calls it. A rate of 0 or less gives
    // frame-based lines no times. The numbers in the file are not kept; pieces without times,
    // or whose end is not after their start, are left out and listed in piecesIgnorees().
    explicit EnsembleSousTitres(const QString &texte, double framesParSeconde,
                                const DemandeFramesParSeconde &demande = {});
    // The same, then the set takes the name.
    EnsembleSousTitres(const QString &nom, const QString &texte, double framesParSeconde,
                       const DemandeFramesParSeconde &demande = {});

    class Lecteur;

    // The order of the set for subtitles of these starts, given in the order of the text: by
    // start, equal starts in the order of the text. For each place, the index of the subtitle
    // that stands there.
    static std::vector<size_t> ordreParDebut(const std::vector<double> &debuts);

    // 2 (frame-based) when the text's first character is "{", else 1 (SubRip).
    static int32_t defineType(QStringView texte);

    // Inserts after every subtitle whose start is at or before its own, then renumbers.
    void add(const SousTitre &sousTitre);
    // Takes out the subtitle with that number and renumbers; a number outside 1..count does
    // nothing.
    void remove(int32_t numero);

    int32_t count() const;
    // The 1-based line number where each piece left out by the reading begins, in file order.
    const std::vector<int32_t> &piecesIgnorees() const { return PiecesIgnorees; }
    // The stored subtitle with that number (1..count), or nullptr outside that range. The
    // pointer stays valid until the set changes.
    SousTitre *get(int32_t numero);
    const SousTitre *get(int32_t numero) const;

    const QString &getNom() const { return Nom; }
    void setNom(const QString &nom) { Nom = nom; }

    // Type 1: the SubRip blocks with an empty line between two of them. Type 2: the
    // frame-based lines (frames at `framesParSeconde`), one per line. No line end after the
    // last; any other type gives the empty text.
    QString formater(int32_t type, double framesParSeconde) const;

    // A short preview of the texts, each line quoted by "'", at most `length` characters
    // (cut to length - 3 and "..." when longer). `length` is at least 3.
    QString getExtract(int32_t length) const;

private:
    void ordonner(std::vector<SousTitre> lus, bool enOrdre);
    void numeroter(size_t from = 0);

    std::vector<SousTitre> SousTitres;
    QString Nom;
    std::vector<int32_t> PiecesIgnorees;
};

// A text read a piece at a time into the subtitles that reading it whole gives, without holding
// more of it than the subtitle being read: the same subtitles in the same order, the same
// pieces left out at the same lines. Its line ends are made LF as it comes, as
// Text::toLineFeeds makes them (CR LF, CR CR LF and a lone CR). Frame-based text is held
// whole and read at the end, where the frame rate is asked.
class EnsembleSousTitres::Lecteur
{
public:
    // `unitesAttendues`: about how many units of text will come. Room is made for their
    // subtitles once the first of them are read (arrays sized from them may be made between
    // the first call of ecrit and the second).
    Lecteur(double framesParSeconde, DemandeFramesParSeconde demande, qsizetype unitesAttendues = 0);

    // Room for `n` more units of text, written there before ecrit(n).
    QChar *place(qsizetype n);
    // Takes the `n` units written at place() and reads every subtitle that is whole. Answers
    // the text, LF line ends, that the subtitles read in this call came from (valid until
    // the next call); what follows the last of them waits for the next units.
    QStringView ecrit(qsizetype n);
    // After the last units: reads what was left and answers its text.
    QStringView finir();

    // Each subtitle read goes to `recepteur`, in the order of the text, instead of being kept
    // for the set: the set then holds the pieces left out only. Given before the first units.
    void recevoir(std::function<void(SousTitre &&)> recepteur) { recepteurI = std::move(recepteur); }

    // The subtitles read so far and kept, in the order of the text, with the numbers of the text.
    const std::vector<SousTitre> &lus() const { return lusI; }
    // Whether no subtitle read so far starts before the one read before it.
    bool enOrdre() const { return enOrdreI; }
    // After finir(): the set, ordered and numbered. The reader is left empty.
    EnsembleSousTitres ensemble();

private:
    friend class EnsembleSousTitres;
    void garder(QStringView piece, int32_t ligne, double rate);
    void lireSubRip(QStringView text);
    void lireFrames(QStringView text);
    void normaliser(bool fin);
    qsizetype finDesBlocs();
    void reserver();
    bool decider();
    void oublier();

    double framesParSecondeI;
    DemandeFramesParSeconde demandeI;
    qsizetype attendusI;
    std::function<void(SousTitre &&)> recepteurI;
    std::vector<SousTitre> lusI;
    std::vector<int32_t> ignoresI;
    size_t nombreI = 0;          // subtitles read
    double dernierDebutI = 0.0;  // the start of the last of them
    bool enOrdreI = true;
    std::optional<LargeBuffers::HeapRoom> placeI;

    QString attenteI;           // text not read yet, from its start
    qsizetype tailleI = 0;      // units held in attenteI
    qsizetype normaliseI = 0;   // units before this have LF line ends
    qsizetype vuI = 0;          // no block ends before this past the text already read
    qsizetype consommeI = 0;    // units read at the last call, let go at the next
    qsizetype luI = 0;          // units read in all
    int32_t ligneI = 1;         // the number of the first line held
    int32_t typeI = 0;          // 0 until the first character tells
    qsizetype sauterI = 0;      // 1 for a byte-order mark first in the text, not read
};
