#pragma once

#include "platform/Files.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// The one way the program writes a file: the subtitle files, the split files and the
// preferences file all go through here.
namespace FileWriting {

// A write past the file-size limit (ulimit -f) would end the program with SIGXFSZ, its unsaved
// subtitles with it: the signal is ignored, so that such a write fails with EFBIG and is reported
// as any other failure. A handler set before is left alone. main() calls it before anything is
// written, Qt's file dialogs and their settings included; the writes below call it too, for the
// programs that start otherwise.
void survivreALaLimiteDeTaille();

// Why the file at the path must not be written: something there that is not a regular file
// (a device, a FIFO, a socket, a folder), directly or at the end of a symbolic link. None when
// the path names a regular file, a link to one, or nothing.
std::optional<Files::Echec> refusal(const QString &path);

// Replaces the whole content of the file at the path with the bytes. The old file stays
// whole until the new content is complete on disk; a symbolic link is kept and its target
// written. None when the file was written, else why not; nothing was changed then.
std::optional<Files::Echec> write(const QString &path, const QByteArray &bytes);

// What the maker of a content written piece by piece answers for each piece.
enum class Piece {
    More,   // the piece is written, and more follow
    Last,   // the piece is written, and it is the last
    GiveUp, // nothing more is written: the file stays as it was
};

// Replaces the whole content as write() does, with bytes made as they are written, so that
// they are never all held at once: `next` puts the next bytes in the buffer it is given
// (empty, with the room it had before) and answers what follows. When it gives up, nothing
// was changed and the answer is none, with `givenUp` set.
std::optional<Files::Echec> write(const QString &path, const std::function<Piece(QByteArray &)> &next,
                                  bool *givenUp);

} // namespace FileWriting
