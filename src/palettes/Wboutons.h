#pragma once

#include "platform/TextEncoding.h"
#include "platform/gui/WindowRegistry.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPushButton;

// The actions palette: one button per file command. The File menu pushes these buttons,
// and the menu items are enabled exactly when their buttons are.
class Wboutons : public SingleWindow<Wboutons, QWidget>
{
    Q_OBJECT

public:
    Wboutons();

    QPushButton *PBopenFilm = nullptr;
    QPushButton *PBopenSrtFile = nullptr;
    QPushButton *PBquit = nullptr;
    QPushButton *PBsave = nullptr;
    QPushButton *PBsaveAs = nullptr;
    QPushButton *PBcreerSrt = nullptr;
    QPushButton *PBappend = nullptr;
    QPushButton *PBsaveCut = nullptr;
    QPushButton *PBcloseProject = nullptr;

    // Pushing a button, from a click or from code, runs its handler.
    void PBopenFilm_Action();
    void PBopenSrtFile_Action();
    void PBquit_Action();
    void PBsave_Action();
    void PBsaveAs_Action();
    void PBcreerSrt_Action();
    void PBappend_Action();
    void PBsaveCut_Action();
    void PBcloseProject_Action();
    void Event_Moved();

    // Writes the table as a SubRip file at the path, in the encoding of the subtitles
    // (App::encodageDesSousTitres) with LF line ends. Answers whether the file was written; on
    // any refusal or failure, short memory included, the old file and the modified state are
    // left as they were.
    bool save(const QString &path);

    // The bytes of subtitle texts as a file holds them: in the encoding of the subtitles, with
    // LF line ends, after the byte-order mark of UTF-16 and UTF-32 (EncodedPieces).
    // Shared by every command that writes subtitle texts it holds whole. False, after
    // a message, when the encoding fails, or when the user declines to leave out the
    // characters it cannot hold (asked once for all the texts).
    static bool encoder(const QStringList &textes, QList<QByteArray> &octets);
    // Writes the bytes as the whole file at the path; the old file stays whole until the new
    // one is complete. False, after a message naming the file and the reason, when it fails.
    static bool ecrire(const QString &path, const QByteArray &octets);

protected:
    void moveEvent(QMoveEvent *event) override;

private:
    // The memory the writing of the table takes beside the table: its pieces, with a margin.
    static constexpr qint64 kPlacePourEcrire = qint64(8) << 20;

    void enregistrerSous(const QString &nomSuggere);
    // Writes the table at the path in the encoding of the subtitles; false after a message.
    static bool ecrireSelonEncodage(const QString &path);
    static bool ecrireTable(const QString &path, const TextEncoding &encodage);
    static QString nomSuggere();
};
