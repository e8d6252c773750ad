#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// A file type offered by the open and save dialogs: its name and its extensions (no dot).
struct FileTypeFilter {
    QString name;
    QStringList extensions;
};

// Dialogs and system calls that the windows use. The program uses the Qt implementation;
// tests install a scripted fake.
class SystemServices
{
public:
    virtual ~SystemServices() = default;

    // A modal message box with one button.
    virtual void messageBox(const QString &text) = 0;

    // A modal question with the caution icon. Buttons with an empty caption are not shown.
    // Answers 1 for the action button, 2 for the cancel button, 3 for the alternate button.
    virtual int question(const QString &message, const QString &explanation,
                         const QString &actionCaption, const QString &cancelCaption,
                         const QString &alternateCaption = QString()) = 0;

    // The chosen path, or an empty text when the user cancels. The dialog starts in the
    // folder given (the user's home folder when none is).
    virtual QString openFile(const QList<FileTypeFilter> &filters, const QString &folder = QString()) = 0;
    virtual QString saveFile(const QString &suggestedName, const QList<FileTypeFilter> &filters,
                             const QString &folder = QString()) = 0;

    virtual void beep() = 0;
    // Only http, https and mailto addresses are opened; answers whether one was.
    virtual bool openUrl(const QUrl &url) = 0;
    // The state of a key by its Mac virtual key code (0x37 Command, 0x38 Shift, 0x3A Option,
    // 0x3B Control).
    virtual bool keyDown(int macKeyCode) = 0;
    virtual QString shortVersion() = 0;

    static SystemServices *instance();
    static void setInstance(SystemServices *services); // not owned
};
