#pragma once

#include "shell/ShellFixture.h"

#include "palettes/Wfilm.h"
#include "palettes/Wregrouper.h"
#include "platform/gui/FakeMovie.h"
#include "table/Wtableau.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>

// The program started on the fake services and the fake movie backend, with helpers to
// open a movie and to put subtitles into the table.
struct PlaybackFixture {
    FakeMovieBackend movies;
    ShellFixture shell; // torn down before the backend

    static QString moviePath() { return QStringLiteral("/films/test.mov"); }

    PlaybackFixture()
    {
        MovieBackend::setInstance(&movies);
        shell.start();
    }
    ~PlaybackFixture()
    {
        ShellFixture::closeAllWindows();
        MovieBackend::setInstance(nullptr);
    }

    App *app() const { return shell.app.get(); }
    FakeSystemServices *system() const { return shell.fake.get(); }

    // Opens a movie of the given length in milliseconds and frame rate in pictures a second,
    // whose first picture comes `firstPicture` seconds after its sound begins.
    void openMovie(qint64 milliseconds = 60000, double frameRate = 25.0, double firstPicture = 0.0)
    {
        movies.addMovie(moviePath(), milliseconds, 320, 240, 1000, frameRate);
        movies.setPictures(moviePath(), firstPicture, frameRate);
        app()->openFilm(moviePath());
    }

    static FakeMoviePlayer *grouped() { return static_cast<FakeMoviePlayer *>(Wregrouper::instance()->MP); }
    static FakeMoviePlayer *film() { return static_cast<FakeMoviePlayer *>(Wfilm::instance()->MP); }

    // Subtitles {text, start, end}, numbered from 1, as opening a subtitle file leaves them:
    // the cursor before the first row and the follower on.
    void loadSubtitles(const QList<QStringList> &subtitles)
    {
        QList<ModeleTableau::Ligne> rows;
        for (qsizetype i = 0; i < subtitles.size(); ++i) {
            const QStringList &s = subtitles[i];
            rows.append(ModeleTableau::Ligne(QString::number(i + 1), s.value(0), s.value(1), s.value(2)));
        }
        Wtableau *table = Wtableau::instance();
        table->LBst->modele()->remplacerLignes(rows);
        table->NextST = rows.isEmpty() ? -1 : 0;
        table->PrevST = -1;
        app()->SrtFileLoaded = true;
    }

    // Three subtitles of two seconds: middles at 3, 21 and 41 s.
    void loadThreeSubtitles()
    {
        loadSubtitles({{QStringLiteral("One"), QStringLiteral("00:00:02,000"), QStringLiteral("00:00:04,000")},
                       {QStringLiteral("Two"), QStringLiteral("00:00:20,000"), QStringLiteral("00:00:22,000")},
                       {QStringLiteral("Three"), QStringLiteral("00:00:40,000"), QStringLiteral("00:00:42,000")}});
    }

    static int selectedRow() { return Wtableau::instance()->LBst->ListIndex(); }

    // Whether a button or menu item shows the picture.
    static bool shows(const QIcon &icon, const QPixmap &picture)
    {
        return icon.pixmap(32, 32).toImage() == QIcon(picture).pixmap(32, 32).toImage();
    }
};
