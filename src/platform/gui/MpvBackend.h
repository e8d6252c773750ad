#pragma once

#include "platform/gui/Movie.h"
#include "platform/gui/MpvHandle.h"
#include "platform/gui/MpvPlayer.h"

// The movie services of the program, over libmpv. Make it after the QApplication (which
// sets the user's number conventions, and mpv needs the C ones) and install it with
// MovieBackend::setInstance().
class MpvBackend : public MovieBackend
{
public:
    explicit MpvBackend(MpvHandle::Output output = MpvHandle::Output::Video,
                        MpvPlayer::Picture picture = MpvPlayer::platformPicture());

    std::shared_ptr<Movie> open(const QString &path, QString *error) override;
    MoviePlayer *createPlayer(QWidget *parent) override;

private:
    MpvHandle::Output m_output;
    MpvPlayer::Picture m_picture;
};
