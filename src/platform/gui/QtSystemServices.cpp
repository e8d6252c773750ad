/*
 * Carries out the program's dialogs and system calls with Qt widgets and desktop services. The
 * constructor installs the object as an application-wide event filter, so eventFilter sees the key
 * events of every window and keeps the set of held keys that keyDown answers from for the arrow
 * codes; the destructor takes the filter off again. Message boxes and questions run modal in their
 * own event loop, kept above the active window. Both file dialogs use the filter text built by
 * filterText and start in the home folder when no folder is given.
 */
#include "platform/gui/QtSystemServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

QtSystemServices::QtSystemServices()
{
    // Without an application object nothing is filtered: the key set stays empty, and keyDown
    // answers false for every code read from it.
    if (qApp)
        qApp->installEventFilter(this);
}

QtSystemServices::~QtSystemServices()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

namespace {

// A message box or question belongs to no window: a window closed and deleted while the box
// waits (the program quitting, a project closing, a palette closing itself) would take the box
// with it, inside the box's own event loop. The box is modal for the whole program and the
// window manager keeps it above the window the user works in.
void keepAboveActiveWindow(QMessageBox &box)
{
    box.setWindowModality(Qt::ApplicationModal);
    QWidget *active = QApplication::activeWindow();
    // With no visible active window, or one without a native window yet, the box is only made
    // application modal and the window manager places it on its own.
    if (!active || !active->isVisible() || !active->windowHandle())
        return;
    box.winId(); // the box's own window, to stand above the active one
    // A transient parent, unlike a widget parent, does not own the box, so deleting that window
    // leaves the box alive.
    box.windowHandle()->setTransientParent(active->windowHandle());
}

} // namespace

void QtSystemServices::messageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    keepAboveActiveWindow(box);
    box.exec();
}

int QtSystemServices::question(const QString &message, const QString &explanation,
                               const QString &actionCaption, const QString &cancelCaption,
                               const QString &alternateCaption)
{
    QMessageBox box;
    keepAboveActiveWindow(box);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QCoreApplication::applicationName());
    box.setText(message);
    box.setInformativeText(explanation);
    QPushButton *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    box.setDefaultButton(action);
    // A button whose caption is empty is never added, and its pointer stays null so that a null
    // clickedButton cannot match it below.
    QPushButton *cancel = cancelCaption.isEmpty()
        ? nullptr : box.addButton(cancelCaption, QMessageBox::RejectRole);
    QPushButton *alternate = alternateCaption.isEmpty()
        ? nullptr : box.addButton(alternateCaption, QMessageBox::DestructiveRole);
    box.exec();
    QAbstractButton *chosen = box.clickedButton();
    if (chosen == action)
        return 1;
    if (cancel && chosen == cancel)
        return 2;
    if (alternate && chosen == alternate)
        return 3;
    return 0; // closed another way
}

// For types SRT {srt} and Text {txt, sub} the result is "SRT, Text (*.srt *.txt *.sub);;SRT
// (*.srt);;Text (*.txt *.sub)".
QString QtSystemServices::filterText(const QList<FileTypeFilter> &filters)
{
    QStringList entries;
    QStringList allPatterns;
    QStringList allNames;
    for (const FileTypeFilter &f : filters) {
        QStringList patterns;
        for (const QString &ext : f.extensions)
            patterns << QStringLiteral("*.") + ext;
        // A type without extensions matches every file, in its own entry and in the combined one.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        entries << QStringLiteral("%1 (%2)").arg(f.name, patterns.join(QLatin1Char(' ')));
        allPatterns << patterns;
        allNames << f.name;
    }
    // The combined entry is added, first in the list, only for two types or more: one type gives
    // its own entry alone, and no type gives an empty text.
    if (filters.size() > 1)
        entries.prepend(QStringLiteral("%1 (%2)").arg(allNames.join(QStringLiteral(", ")),
                                                     allPatterns.join(QLatin1Char(' '))));
    return entries.join(QStringLiteral(";;"));
}

namespace {
QString startFolder(const QString &folder)
{
    return folder.isEmpty() ? QDir::homePath() : folder;
}
} // namespace

QString QtSystemServices::openFile(const QList<FileTypeFilter> &filters, const QString &folder)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                        startFolder(folder), filterText(filters));
}

QString QtSystemServices::saveFile(const QString &suggestedName,
                                   const QList<FileTypeFilter> &filters, const QString &folder)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                        QDir(startFolder(folder)).filePath(proposedFileName(suggestedName)),
                                        filterText(filters));
}

QString QtSystemServices::proposedFileName(const QString &suggestedName)
{
    QString name = suggestedName;
    // Only '/' is replaced; every other character, a backslash included, is kept as it is.
    name.replace(QLatin1Char('/'), QChar(0x2215));
    return name;
}

void QtSystemServices::beep() { QApplication::beep(); }

bool QtSystemServices::openUrl(const QUrl &url)
{
    // The scheme is lowered before the test, so "HTTPS" passes; any other scheme is refused
    // without calling the desktop services.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")
        && scheme != QLatin1String("mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

bool QtSystemServices::keyDown(int macKeyCode)
{
    // The modifiers are asked of the system at the moment of the call, not taken from the last key
    // event.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    switch (macKeyCode) {
    case 0x37: return mods & Qt::ControlModifier; // Command
    case 0x38: return mods & Qt::ShiftModifier;
    case 0x3A: return mods & Qt::AltModifier;     // Option
    case 0x3B: return mods & Qt::MetaModifier;    // Control
    // Codes 123 to 126 are answered from the set that eventFilter keeps, so they only see keys
    // pressed while the application received the events.
    case 123: return m_keysDown.contains(Qt::Key_Left);
    case 124: return m_keysDown.contains(Qt::Key_Right);
    case 125: return m_keysDown.contains(Qt::Key_Down);
    case 126: return m_keysDown.contains(Qt::Key_Up);
    default: return false;
    }
}

QString QtSystemServices::shortVersion() { return QCoreApplication::applicationVersion(); }

bool QtSystemServices::eventFilter(QObject *watched, QEvent *event)
{
    // Key events reach the window first; counting them there counts each press once.
    if (watched->isWindowType()) {
        // An auto-repeated press inserts a key the set already holds, which changes nothing. Only
        // a release that is not auto-repeat removes the key. Focus-out and hide empty the set,
        // since a key let go after the window has lost focus or been hidden sends its release
        // elsewhere.
        if (event->type() == QEvent::KeyPress)
            m_keysDown.insert(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::KeyRelease
                 && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            m_keysDown.remove(static_cast<QKeyEvent *>(event)->key());
        else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)
            m_keysDown.clear();
    }
    // The event is never consumed: the base filter returns false, and the event goes on to the
    // watched object.
    return QObject::eventFilter(watched, event);
}
