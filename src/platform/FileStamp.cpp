/*
 * Records a file's absolute path, size and modification time, to compare later against that path.
 */
#include "platform/FileStamp.h"

#include <QFileInfo>

FileStamp FileStamp::of(const QString &path)
{
    FileStamp stamp;
    const QFileInfo info(path);
    // An empty or missing path leaves a stamp of no file, with an empty path.
    if (path.isEmpty() || !info.exists())
        return stamp;
    stamp.m_path = info.absoluteFilePath();
    stamp.m_size = info.size();
    stamp.m_modified = info.lastModified();
    return stamp;
}

bool FileStamp::changedOnDisk(const QString &path) const
{
    const QFileInfo info(path);
    // A stamp of nothing, another file or a vanished file never counts as changed.
    if (m_path.isEmpty() || path.isEmpty() || info.absoluteFilePath() != m_path || !info.exists())
        return false;
    return info.size() != m_size || info.lastModified() != m_modified;
}
