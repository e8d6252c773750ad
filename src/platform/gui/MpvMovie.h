#pragma once

#include "platform/gui/Movie.h"

// A movie file that mpv has opened: what the probe found. Each player that is given it
// opens the file again on a core of its own, so two players never share a position.
class MpvMovie : public Movie
{
public:
    static constexpr int kTimeScale = 1000;

    MpvMovie(const QString &path, qint64 duration, int width, int height, double frameRate = 0.0,
             double firstPicture = 0.0);

    // Opens the file on a silent core and reads its duration, picture size, frame rate and
    // the time of its first picture, the position where it starts. None
    // when mpv cannot open it or it has no duration (a picture, a text); *error names the file.
    static std::shared_ptr<Movie> probe(const QString &path, QString *error);

    QString path() const override { return m_path; }
    qint64 duration() const override { return m_duration; }
    int timeScale() const override { return kTimeScale; }
    int baseWidth() const override { return m_width; }
    int baseHeight() const override { return m_height; }
    double frameRate() const override { return m_frameRate; }
    double firstPictureTime() const override { return m_firstPicture; }

private:
    QString m_path;
    qint64 m_duration;
    int m_width;
    int m_height;
    double m_frameRate;
    double m_firstPicture;
};
