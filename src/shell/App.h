#pragma once

#include "model/FTime.h"
#include "platform/FileStamp.h"
#include "platform/TextEncoding.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

#include <memory>
#include <optional>

class EnsembleSousTitres;
class MenuBar1;
class MoviePlayer;
class Projet;
class QAction;
class QCheckBox;
class QCloseEvent;
class QKeyEvent;
class QWidget;
class TextEncoding;

// The application object: the one object through which every window reaches the shared
// state (playback flag, modified flag, loaded-subtitles flag, movie duration, project) and
// the shared operations. Exactly one exists while the program runs; App::instance() answers
// it and never creates one. Its methods are spread by road over App_*.cpp files.
class App : public QObject
{
    Q_OBJECT

public:
    // Builds the menu bar and binds the menu handlers; registers this object as the
    // application object. Start-up then creates the palette manager and runs Event_Open.
    App();
    ~App() override;

    static App *instance();

    // Shared properties.
    bool parsed = false;
    std::optional<FTime> FilmDuration; // none until a movie is opened; never reset
    bool SrtFileLoaded = false; // a subtitle list is open (read or created): the follower follows it
    std::unique_ptr<Projet> CurrentProject;
    // The current subtitle file as the program last read or wrote it: saving over it after
    // another program changed it asks first.
    FileStamp fichierSTSurDisque;
    // The encoding the subtitles are saved and split in: the one their file was read in, or
    // chosen in the preferences since; the remembered encoding for a list begun from nothing.
    // A byte-order mark decides it for its file without changing the remembered one.
    TextEncoding encodageDesSousTitres() const;
    void setEncodageDesSousTitres(const TextEncoding &encodage) { m_encodageDesSousTitres = encodage; }

    // Application events.
    void Event_EnableMenuItems();
    void Event_OpenDocument(const QString &path);
    bool Event_CancelClose();
    void Event_Open();

    // Menu handlers, one per item name, in the order of their binding. Each answers false.
    bool _AboutMen_Action();
    bool _MenActions_Action();
    bool _MenCompteur_Action();
    bool _MenFilm_Action();
    bool _MenModification_Action();
    bool _MenInformations_Action();
    bool _MenPalettes_Action();
    bool _MenPosition_Action();
    bool _MenRegrouper_Action();
    bool _MenSousTitres_Action();
    bool _MenTableau_Action();
    bool _MenTexte_Action();
    bool _MenCreateSrt_Action();
    bool _MenOpenFilm_Action();
    bool _MenOpenSrtFile_Action();
    bool _MenSaveAs_Action();
    bool _MenSave_Action();
    bool _MenDecalage_Action();
    bool _MenCalc_Action();
    bool _MenSaveCut_Action();
    bool _FileQuit_Action();
    bool _MenSearchreplace_Action();
    bool _MenPrefs_Action();
    bool _MenControles_Action();
    bool _MenPlayPause_Action();
    bool _MenNextSt_Action();
    bool _MenPrecSt_Action();
    bool _MenmoinsTroisSec_Action();
    bool _MenplusTroisSec_Action();
    bool _MenFirstSt_Action();
    bool _MenLastSt_Action();
    bool _MenBeginning_Action();
    bool _MenEnd_Action();
    bool _MenCloseProject_Action();

    // Playback and position: the grouped player's when it is visible, else the movie
    // window's.
    FTime getPosition();
    void setPosition(const FTime &t);
    // The same seek into the subtitle of a row that the user goes to: that subtitle is the one
    // shown and kept while its times hold the position, whatever other subtitle overlaps it.
    void setPositionDansLaLigne(int32_t row, const FTime &t);
    // Seeks the active player when it can reach t (it holds a movie that lasts until t), and
    // answers true; else the player goes as near as it can and the answer is false. The
    // table's cursor is left to the caller, who knows the row it goes to.
    bool deplacerSiAtteignable(const FTime &t);
    // The duration of one picture of the movie played, in seconds; a tenth of a second when
    // the movie has no picture or its rate is not known.
    double dureeDUneImage();
    // A report of the player that its position moved other than by playing (a seek sent, or
    // where it landed): at rest the timeline and the time display show it. The subtitle is
    // left to the road that moved it; where a seek lands is no jump of the cursor's.
    void positionChangee();
    // The user moved the position with a player's slider: the table's cursor follows at once,
    // and at rest the subtitle of the new position is shown (while playing, the next picture
    // shows it).
    void positionDeplaceeParLUtilisateur();
    // A new picture of the playing movie is on screen: the follower and the timeline run
    // once. Nothing runs between pictures, nor while the movie rests.
    void imageMontree();
    void stopFilm();
    bool isPlaying() const;
    void playFilm();
    void afficherSousTitre(const QString &text);
    void effacerSousTitre();
    void changeTime(const FTime &t);

    // SubRip text of the table
    // (implemented in the table folder)
    QString unParseST(int32_t numero) const;  // the block of subtitle numero (1..row count)
    QString unParse() const;                  // the blocks of every row, in row order
    // Reads SubRip text (LF line ends) into new rows, every time plus the offset (none:
    // 00:00:00,000), after deleting every row when `vider`; then normalises the table.
    void parseSRT(const QString &texte, bool vider, const std::optional<FTime> &decalage = std::nullopt);
    // Adds the subtitles of a file read as opening reads it, every time plus the offset, then
    // normalises the table; `parsed` as parseSRT sets it.
    void ajouterSousTitres(const EnsembleSousTitres &ensemble, const std::optional<FTime> &decalage = std::nullopt);
    // Reads the table back from its own text: declared to be in the encoding (its bytes in the
    // present subtitle encoding kept), or converted to it; the encoding becomes the one of
    // subtitle files either way.
    void RedefEncoding(const TextEncoding &encodage);
    void ConvEncoding(const TextEncoding &encodage);

    // Opening files; a null (empty) path does nothing.
    void openSrtFile(const QString &path);
    void openFilm(const QString &path);

    // Shifts of a range of subtitles (implemented with the shift dialog).
    void decalerSousTitresConstante(int32_t direction, const FTime &amount, int32_t first,
                                    int32_t last);
    void decalerSousTitresLineaire(int32_t numero1, const FTime &t1, int32_t numero2,
                                   const FTime &t2, int32_t first, int32_t last);

    // Modified and saved state.
    void soustitresmodifies();            // mark modified
    void soustitresenregistres();         // mark saved
    bool soustitresSontModifies() const;  // the query

    // Reports of the movie players.
    void hasBeenStarted();
    void hasBeenStopped();

    // Navigation.
    void goToNextSt();
    void goToPrecSt();
    void plusTroisSec();
    void moinsTroisSec();
    void goToLastSt();
    void goToFirstSt();
    void goToBeginning();
    void goToEnd();

    // Lifecycle.
    void closeProject();
    void CancelClose();
    void Open();
    bool SavingBeforeClosing();

    // Transport keys.
    void playPause();
    void keyPressed(const QString &key);

    // Menus: the bar's items, found by name (MenTableau, FileQuit, ...).
    MenuBar1 *menuBar() const { return m_menuBar.get(); }
    QAction *menuItem(const QString &name) const;

    // Quits the program when SavingBeforeClosing agrees: the quit button, the window
    // manager and the desktop session all come here. Answers whether the program quits.
    bool quitIfAllowed();
    // The desktop session is ending: answers whether it may end, asking as quitting does.
    bool finDeSession(bool interactionPermise);

    // A document handed over by the system (command line, QFileOpenEvent): delivered to
    // Event_OpenDocument by the event loop. Documents open one at a time, in the order they
    // were handed over: one that arrives while another is being opened (during its questions)
    // waits until that one is done.
    void postOpenDocument(const QString &path);

signals:
    // The user agreed to quit; the event loop ends next.
    void quitting();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Playback and navigation
    void goToRow(int32_t row); // goes to a row of the table, or beeps when it has none such
    void montrerPositionAuRepos(); // the timeline and the time display at the position

    void bindMenuHandlers();
    void watchSession();
    bool paletteItemAction(const char *item, QCheckBox *box);
    bool menuShortcut(QKeyEvent *event);
    bool windowClosedBySystem(QObject *watched, QCloseEvent *event);
    bool hidePalette(QWidget *window);
    bool otherWindowShown(const QWidget *window) const;
    void openWaitingDocuments();
    bool m_soustitresmodifies = false;
    bool m_isPlaying = false;
    bool m_quitting = false;
    QStringList m_waitingDocuments;
    bool m_openingDocuments = false;
    TextEncoding m_encodageDesSousTitres; // none: the remembered encoding
    std::unique_ptr<MenuBar1> m_menuBar;
};
