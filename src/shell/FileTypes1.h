#pragma once

#include "platform/gui/SystemServices.h"

#include <QList>
#include <QString>

// One kind of file the program opens or writes.
struct FileType {
    QString name;
    QString extensions; // ".avi, .mov": comma-separated, each with its dot
    QString macType;
    QString macCreator;
    QString caption;    // what the file dialogs call it: "SubRip subtitles"

    QStringList extensionList() const; // without dots: {"avi", "mov"}
    bool matches(const QString &path) const;
    FileTypeFilter filter() const;     // for the open and save dialogs, under its caption
};

// The program's file types, defined once at start-up before anything else.
class FileTypes1
{
public:
    static void init();

    static const FileType &STsrt();
    static const FileType &STsub();
    // The type of the given name (the movie type is reached as "Film"); nullptr when none.
    static const FileType *byName(const QString &name);
    // The name of the type a file belongs to, by its extension; empty when none.
    static QString typeNameOf(const QString &path);

    static const QList<FileType> &all();
};
