#include "shell/App.h"

#include "model/Localizables.h"
#include "platform/gui/SystemServices.h"
#include "shell/FileTypes1.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFileOpenEvent>

namespace {

// A document handed over by the system, delivered through the event loop after start-up.
class OpenDocumentEvent : public QEvent
{
public:
    static QEvent::Type kind()
    {
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    explicit OpenDocumentEvent(const QString &path)
        : QEvent(kind()), path(path)
    {
    }
    QString path;
};

} // namespace

void App::postOpenDocument(const QString &path)
{
    QCoreApplication::postEvent(this, new OpenDocumentEvent(QFileInfo(path).absoluteFilePath()));
}

bool App::event(QEvent *event)
{
    if (event->type() == OpenDocumentEvent::kind()) {
        m_waitingDocuments.append(static_cast<OpenDocumentEvent *>(event)->path);
        if (!m_openingDocuments)
            openWaitingDocuments();
        return true;
    }
    return QObject::event(event);
}

// Opening a document can ask questions, whose event loops deliver the next documents: those
// join the queue, and this loop opens them once the current one is done.
void App::openWaitingDocuments()
{
    m_openingDocuments = true;
    while (!m_waitingDocuments.isEmpty())
        Event_OpenDocument(m_waitingDocuments.takeFirst());
    m_openingDocuments = false;
}

void App::Event_OpenDocument(const QString &path)
{
    const QString type = FileTypes1::typeNameOf(path);
    if (type == QLatin1String("Film")) {
        openFilm(path);
    } else if (type == QLatin1String("Sous_titres_SRT")
               || type == QLatin1String("Sous_titres_SUB")) {
        // Opening replaces the table: unsaved changes are asked about first.
        if (SavingBeforeClosing())
            openSrtFile(path);
    } else {
        SystemServices::instance()->messageBox(Localizables::Loc_FormatDocInconnu());
    }
}
