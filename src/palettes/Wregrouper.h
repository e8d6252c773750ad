#pragma once

#include "palettes/Iaffichagesoustitre.h"
#include "palettes/Icompteur.h"
#include "palettes/Iplayer.h"
#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class MoviePlayer;
class QLabel;

// The grouped player: in one black window, the playback time above the movie player and
// the current subtitle under it.
class Wregrouper : public SingleWindow<Wregrouper, QWidget>,
                   public Iplayer,
                   public Iaffichagesoustitre,
                   public Icompteur
{
    Q_OBJECT

public:
    Wregrouper();

    // The subtitle's font size under the picture, before it is fitted to the label's height.
    static constexpr int kSubtitlePixelSize = 24;

    QLabel *STst = nullptr;
    // The player, made by the installed movie backend; none when no backend is installed.
    MoviePlayer *MP = nullptr;
    QLabel *STtime = nullptr;

    void MP_Play();
    void MP_Stop();
    bool Event_KeyDown(const QString &key);
    void Event_Moved();

    void afficherSousTitre(const QString &text) override;
    void chargerFilm(std::shared_ptr<Movie> movie) override;
    void effacerSousTitre() override;
    void Play() override;
    void Stop() override;
    void changeTime(const FTime &time) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void anchorLabels();
};
