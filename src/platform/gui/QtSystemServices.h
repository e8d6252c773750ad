#pragma once

#include "platform/gui/SystemServices.h"

#include <QObject>
#include <QSet>

// The dialogs and system calls of the running program, on Qt's widgets.
class QtSystemServices : public QObject, public SystemServices
{
    Q_OBJECT
public:
    QtSystemServices();
    ~QtSystemServices() override;

    void messageBox(const QString &text) override;
    int question(const QString &message, const QString &explanation,
                 const QString &actionCaption, const QString &cancelCaption,
                 const QString &alternateCaption = QString()) override;
    QString openFile(const QList<FileTypeFilter> &filters, const QString &folder = QString()) override;
    QString saveFile(const QString &suggestedName, const QList<FileTypeFilter> &filters,
                     const QString &folder = QString()) override;
    void beep() override;
    bool openUrl(const QUrl &url) override;
    bool keyDown(int macKeyCode) override;
    QString shortVersion() override;

    // The filter text of a file dialog: one entry for all the types together, then one per
    // type ("Sous_titres_SRT (*.srt)"); a type without extensions shows every file.
    static QString filterText(const QList<FileTypeFilter> &filters);
    // The name a save dialog proposes for a suggested file name: a slash, which no file name
    // can hold, is shown as a division slash ("Subtitles (1∕2).srt").
    static QString proposedFileName(const QString &suggestedName);

protected:
    // Keeps the set of keys held down, which Qt cannot ask the system for.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSet<int> m_keysDown; // Qt key codes
};
