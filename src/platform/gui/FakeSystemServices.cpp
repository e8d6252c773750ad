/*
 * Test double for dialogs and system calls: each call records what was asked and returns the next
 * scripted answer or a default. It installs itself as the services instance while alive and
 * restores the one before. It also filters every event of the application to catch modal windows
 * being shown, and hands each to onModal or closes it.
 */
#include "platform/gui/FakeSystemServices.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

FakeSystemServices::FakeSystemServices()
    : m_previous(SystemServices::instance())
{
    SystemServices::setInstance(this);
    if (qApp)
        qApp->installEventFilter(this);
}

FakeSystemServices::~FakeSystemServices()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // Only if still installed, so a later fake installed over this one is not replaced.
    if (SystemServices::instance() == this)
        SystemServices::setInstance(m_previous);
}

void FakeSystemServices::messageBox(const QString &text) { messages << text; }

int FakeSystemServices::question(const QString &message, const QString &explanation,
                                 const QString &actionCaption, const QString &cancelCaption,
                                 const QString &alternateCaption)
{
    questions << Question{message, explanation, actionCaption, cancelCaption, alternateCaption};
    // E.g. answers {2} then none: the first question gets 2, and later ones get the default 1.
    return questionAnswers.isEmpty() ? defaultQuestionAnswer : questionAnswers.takeFirst();
}

QString FakeSystemServices::openFile(const QList<FileTypeFilter> &filters, const QString &folder)
{
    openDialogs << FileDialog{QString(), filters, folder};
    return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
}

QString FakeSystemServices::saveFile(const QString &suggestedName,
                                     const QList<FileTypeFilter> &filters, const QString &folder)
{
    saveDialogs << FileDialog{suggestedName, filters, folder};
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

void FakeSystemServices::beep() { ++beeps; }

bool FakeSystemServices::openUrl(const QUrl &url)
{
    // Lower-cased, so e.g. an HTTPS address counts as https.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")
        && scheme != QLatin1String("mailto")) {
        refusedUrls << url;
        return false;
    }
    openedUrls << url;
    return true;
}

bool FakeSystemServices::keyDown(int macKeyCode) { return keysDown.contains(macKeyCode); }

QString FakeSystemServices::shortVersion() { return version; }

bool FakeSystemServices::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->isWindow() && widget->isModal()) {
            modalWindows << QString::fromLatin1(widget->metaObject()->className());
            // Answered once the window's own event loop runs.
            QPointer<QWidget> guard(widget);
            // A zero timer fires only once the modal window's own event loop runs. Its context is
            // this fake, so it never fires after the fake is gone, and the guard skips a window
            // already deleted.
            QTimer::singleShot(0, this, [this, guard] {
                if (!guard)
                    return;
                if (onModal)
                    onModal(guard);
                else
                    guard->close();
            });
        }
    }
    // The Show event always goes on to the window.
    return QObject::eventFilter(watched, event);
}
