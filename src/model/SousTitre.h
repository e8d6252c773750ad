#pragma once

#include "model/FTime.h"

#include <QString>
#include <QStringView>
#include <cstdint>

// One subtitle: a number, a start, an end and a text whose lines are joined by LF.
class SousTitre
{
public:
    // Kinds of subtitle text, as `EnsembleSousTitres::defineType` answers them.
    static constexpr int32_t TypeSubRip = 1;
    static constexpr int32_t TypeFrames = 2; // one line per subtitle, "{start}{end}text|line 2"

    SousTitre() = default;
    SousTitre(const FTime &debut, const FTime &fin, const QString &texte);

    // Reads one piece of a subtitle file (LF line ends): a SubRip block, or a frame-based line
    // when the piece begins with "{". `framesParSeconde` turns frame numbers into times; a rate
    // of 0 or less (or NaN) gives a frame-based line no times. Never fails: what cannot be read
    // leaves start and end at 00:00:00,000, and the number at 0.
    SousTitre(QStringView piece, double framesParSeconde);

    // Lines of SubRip text, as the readers see them. Invisible format characters (marks of
    // direction, zero-width space, byte-order mark) at the start of a line are not looked at.
    // A blank line holds nothing but blanks, tabs and such characters; a number line is not a
    // time line and begins with a number above 0 or holds only digits; a time line holds one
    // " --> "; a valid time line has a time code on both sides of it.
    static bool estLigneBlanche(QStringView line);
    static bool estLigneDeNumero(QStringView line);
    static bool estLigneDeTemps(QStringView line);
    static bool estLigneDeTempsValide(QStringView line);
    // A line holding only digits (and blanks around them).
    static bool estNombreSeul(QStringView line);
    // The usual lines, told at a glance: digits alone (a number line), and
    // "HH:MM:SS,mmm --> HH:MM:SS,mmm" with nothing around it, two to nine digits of hours (a
    // time line).
    static bool estChiffresSeuls(QStringView line);
    static bool estLigneDeTempsUsuelle(QStringView line);

    const FTime &getDebut() const { return Debut; }
    const FTime &getFin() const { return Fin; }
    const QString &getTexte() const { return Texte; }
    int32_t getNumero() const { return Numero; }

    void setDebut(const FTime &debut) { Debut = debut; }
    void setFin(const FTime &fin) { Fin = fin; }
    void setTexte(const QString &texte) { Texte = texte; }
    void setNumero(int32_t numero) { Numero = numero; }

    // End minus start, as a time code (negative seconds when the end is before the start).
    FTime getDuree() const;
    // Whether getDuree() is above 0, told without making it.
    bool aUneDuree() const;

    // Start and end later by the amount.
    void decalerVersLaFin(const FTime &amount);
    // Start and end earlier by the amount; when the start would not stay above zero it becomes
    // 00:00:00,000 and the end does not move.
    void decalerVersLeDebut(const FTime &amount);

    // The subtitle as text. Type 1: number, LF, "start --> end", LF, text. Type 2:
    // "{start frame}{end frame}" then the text with "|" for each line end, frames being the
    // times in seconds times `framesParSeconde` (not rounded; type 1 ignores the rate). Any
    // other type: the empty text.
    QString formater(int32_t type, double framesParSeconde) const;
    // The same text, put at the end of `out`.
    void ajouterFormate(QString &out, int32_t type, double framesParSeconde) const;

private:
    void lireSubRip(QStringView piece);
    bool lireSubRipUsuel(QStringView piece);
    void lireFrames(QStringView line, double framesParSeconde);

    QString Texte;
    FTime Debut;
    FTime Fin;
    int32_t Numero = 0;
};
