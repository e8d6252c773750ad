#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <unistd.h>

// A file system of 16 KB of its own, mounted on a folder inside a temporary folder, that a
// test fills up so that the next write fails for want of space, as on a full disk. Mounting
// needs root; when it cannot be done, `skipReason` says why and the test skips.
class FullDisk
{
public:
    FullDisk()
    {
        if (!m_dir.isValid() || !QDir(m_dir.path()).mkdir(QStringLiteral("disk"))) {
            m_skipReason = QStringLiteral("no temporary folder for the small file system");
            return;
        }
        m_mountPoint = QDir(m_dir.path()).filePath(QStringLiteral("disk"));
        if (::geteuid() != 0) {
            m_skipReason = QStringLiteral("mounting a small tmpfs to fill it needs root");
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs",
                    MS_NOSUID | MS_NODEV | MS_NOEXEC, "size=16k,mode=0700")
            != 0) {
            m_skipReason = QStringLiteral("a small tmpfs could not be mounted: %1")
                               .arg(QString::fromLocal8Bit(std::strerror(errno)));
            m_mountPoint.clear();
        }
    }

    ~FullDisk()
    {
        if (m_mountPoint.isEmpty())
            return;
        const QByteArray point = QFile::encodeName(m_mountPoint);
        if (::umount2(point.constData(), 0) != 0)
            ::umount2(point.constData(), MNT_DETACH);
    }

    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return !m_mountPoint.isEmpty(); }
    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_mountPoint; }
    QString filePath(const QString &name) const { return QDir(m_mountPoint).filePath(name); }

    // Takes every block still free: afterwards no file can grow.
    bool fill()
    {
        QFile filler(filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
        return true;
    }

    // The names in the file system (the filler left out): a write that failed leaves none of
    // its own behind.
    QStringList entries() const
    {
        return QDir(m_mountPoint).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

private:
    QTemporaryDir m_dir;
    QString m_mountPoint;
    QString m_skipReason;
};
