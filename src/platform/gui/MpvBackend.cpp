#include "platform/gui/MpvBackend.h"

#include "platform/gui/MpvMovie.h"
#include "platform/gui/MpvPlayer.h"

MpvBackend::MpvBackend(MpvHandle::Output output)
    : m_output(output)
{
    MpvHandle::useCNumericLocale();
}

std::shared_ptr<Movie> MpvBackend::open(const QString &path, QString *error)
{
    return MpvMovie::probe(path, error);
}

MoviePlayer *MpvBackend::createPlayer(QWidget *parent) { return new MpvPlayer(m_output, parent); }
