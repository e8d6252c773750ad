#pragma once

#include <QDateTime>
#include <QString>

// A file's size and modification time as they were at one moment: enough to notice that
// another program has written the file since.
class FileStamp
{
public:
    FileStamp() = default; // of no file

    // The file at the path as it is now (a symbolic link is followed).
    static FileStamp of(const QString &path);

    // True when this stamp was taken of the file at the path and that file now has another
    // size or modification time. A file that is no longer there has not changed: nothing of
    // it would be lost.
    bool changedOnDisk(const QString &path) const;

private:
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
};
