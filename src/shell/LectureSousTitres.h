#pragma once

#include "model/EnsembleSousTitres.h"
#include "table/LigneSousTitre.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

// A subtitle file read the way opening and concatenating read it: only a regular file, decoded
// in the encoding the user answers to the encoding question when the settings ask it (the
// bytes after a byte-order mark of another encoding), else in the encoding the question would
// propose (Encodings::proposed: by its byte-order mark, UTF-8 when the bytes are, else the
// encoding chosen for subtitle files), never with replaced bytes unless the user agrees,
// then cut into subtitles. The encoding read in is the file's; only an answer changes the
// one chosen for subtitle files. Every refusal has told the user why by the time a read answers
// nothing; nothing outside the settings of the encoding question has changed then.
class LectureSousTitres
{
public:
    // A file as read: its bytes, or already its subtitles when it could be read as it came.
    struct Contenu {
        QByteArray octets;
        bool lu = false; // the fields below hold the file read, octets nothing
        QString texte;
        bool texteDuTableau = false;
        EnsembleSousTitres ensemble;
        QList<LigneSousTitre> lignes;
    };

    // What the reader of a file needs beside its subtitles.
    struct Usage {
        bool texteEntier = false; // the whole text, as read
        bool lignes = false;      // the table's rows for the subtitles
    };

    // The file; false, after a message naming it and the reason, when it is not a regular
    // file, cannot be read, or is too large for the memory the program can get (reading and
    // decoding it takes about three times its size). When no question needs the bytes (the
    // encoding question is not asked and the encoding of subtitle files is UTF-8), valid UTF-8
    // is decoded and read into subtitles as it comes, without holding the file: the text
    // is kept whole when the usage asks for it, else only when it differs from the SubRip
    // text the table gives for its subtitles; the rows are made as the subtitles come when
    // the usage asks for them. A byte-order mark of another encoding, or a byte that is not
    // valid UTF-8, gives the bytes instead.
    static bool lireFichier(const QString &path, Contenu &contenu, Usage usage);

    // Decodes and reads the file; none when the user cancels, the file holds text but no
    // subtitle, or memory runs out (after the message that the file is too large). The bytes
    // are let go as soon as they are decoded.
    static std::optional<LectureSousTitres> depuisContenu(const QString &path, Contenu contenu);

    // After the subtitles are in the table: one message with how many pieces of the file
    // could not be read, and the lines of the first of them; nothing when none was left out.
    void signalerPiecesIgnorees() const;

    QString chemin;
    TextEncoding encodage; // the encoding the text was read in
    QString texte; // the decoded text, LF line ends; empty when texteDuTableau
    // The text is the SubRip text the table gives for the subtitles read, and was not kept.
    bool texteDuTableau = false;
    EnsembleSousTitres ensemble;
    // The table's rows for the subtitles, in order and numbered, when they were made as the
    // file was read: the set then holds the pieces left out only. Else empty.
    QList<LigneSousTitre> lignes;
    std::vector<int32_t> piecesIgnorees; // those of the set, kept when the set is let go

    // After the message that names the file: a road that runs out of memory on the way to
    // changing anything ends there.
    static void signalerTropGrand(const QString &path);

private:
    static std::optional<LectureSousTitres> lire(const QString &path, Contenu contenu);
    // Whether the file read gives subtitles or holds nothing but blanks; false after the
    // message that it holds no subtitle.
    bool retenir();
};
