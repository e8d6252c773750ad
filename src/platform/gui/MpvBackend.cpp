/*
 * Movie services over libmpv: open() probes the file as an MpvMovie, and each player made gets the
 * output and picture mode given at construction.
 */
#include "platform/gui/MpvBackend.h"

#include "platform/gui/MpvMovie.h"
#include "platform/gui/MpvPlayer.h"

MpvBackend::MpvBackend(MpvHandle::Output output, MpvPlayer::Picture picture)
    : m_output(output)
    , m_picture(picture)
{
    MpvHandle::useCNumericLocale();
}

std::shared_ptr<Movie> MpvBackend::open(const QString &path, QString *error)
{
    return MpvMovie::probe(path, error);
}

MoviePlayer *MpvBackend::createPlayer(QWidget *parent) { return new MpvPlayer(m_output, parent, m_picture); }
