#include "shell/App.h"

#include "editor/Wmodification.h"
#include "model/Localizables.h"
#include "model/Projet.h"
#include "palettes/Wpalettes.h"
#include "platform/gui/SystemServices.h"
#include "platform/gui/WindowRegistry.h"
#include "settings/Globales.h"
#include "shell/Wincitation.h"

#include <QApplication>
#include <QSessionManager>
#include <QThread>

using L = Localizables;

void App::Event_Open() { Open(); }

bool App::Event_CancelClose()
{
    CancelClose();
    return false;
}

void App::Open()
{
    Globales::readAndDeleteOldPrefsFile();
    Globales::readGlobales();
    int32_t &countdown = Globales::Glo_LancementsAvantIncitation;
    if (countdown == 0)
        Wincitation::instance()->exec(); // its buttons set the countdown
    else if (countdown > 0)
        --countdown;
    CurrentProject = std::make_unique<Projet>();
}

// The preferences are written at every quit and every closing of a project; a failure is
// shown, since the settings of this run would otherwise be lost unnoticed.
void App::CancelClose()
{
    QString echec;
    SystemServices *services = SystemServices::instance();
    if (!Globales::writeGlobales(&echec) && !echec.isEmpty() && services)
        services->messageBox(echec);
}

namespace {

// Changes typed in the editor and not yet validated.
bool changementsTapes()
{
    const Wmodification *editor = Wmodification::existing();
    return editor && editor->aDesChangementsEnCours();
}

} // namespace

// Changes typed in the editor are asked about first; validating them modifies the subtitles,
// which are then asked about in turn.
bool App::SavingBeforeClosing()
{
    if (changementsTapes() && !Wmodification::existing()->terminerEdition())
        return false;
    if (!soustitresSontModifies())
        return true;
    const int answer = SystemServices::instance()->question(
        L::Loc_ConfirmationQuitter(), L::Loc_ChangementsPerdus(), L::Loc_NePasQuitter(),
        QString(), L::Loc_QuitterSansEnregistrer());
    return answer == 3;
}

void App::closeProject()
{
    SrtFileLoaded = false;
    CancelClose();
    // Stop first, while the players still exist; then close a snapshot of the open windows,
    // so the loop ends whatever closing a window opens or closes.
    stopFilm();
    for (QWidget *window : WindowRegistry::windows())
        if (window)
            window->close();
    m_soustitresmodifies = false;
    fichierSTSurDisque = FileStamp();
    m_encodageDesSousTitres = TextEncoding();
    Open();
    Wpalettes::instance()->show();
    Event_EnableMenuItems();
}

bool App::quitIfAllowed()
{
    if (!SavingBeforeClosing())
        return false;
    // Before the event loop runs (start-up) there is nothing to quit yet, and a logout must
    // still ask about unsaved changes.
    if (QThread::currentThread()->loopLevel() > 0)
        m_quitting = true;
    emit quitting();
    QCoreApplication::quit();
    return true;
}

// Nothing to lose lets the session end; else the user is asked as at quit, when the session
// lets the program ask at all.
bool App::finDeSession(bool interactionPermise)
{
    if (m_quitting || (!soustitresSontModifies() && !changementsTapes()))
        return true;
    if (!interactionPermise || !SavingBeforeClosing())
        return false;
    m_quitting = true;
    return true;
}

// The desktop session ending asks the same question; declining cancels the logout.
void App::watchSession()
{
    if (!qApp)
        return;
    qApp->installEventFilter(this);
    auto *gui = qobject_cast<QGuiApplication *>(qApp);
    if (!gui)
        return;
    connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &session) {
        const bool dejaEnCours = m_quitting;
        if (!finDeSession(session.allowsInteraction()))
            session.cancel();
        else if (!dejaEnCours && m_quitting)
            session.release(); // asked and agreed
    });
    connect(gui, &QCoreApplication::aboutToQuit, this, [this] { Event_CancelClose(); });
}
