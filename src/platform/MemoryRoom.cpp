#include "platform/MemoryRoom.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <new>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The address space this process uses now, in bytes; -1 when it cannot be read.
qint64 addressSpaceUsed()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 pages = statm.readLine().split(' ').value(0).toLongLong(&ok);
    return ok ? pages * qint64(::sysconf(_SC_PAGESIZE)) : -1;
}

// The room left under the address-space limit; -1 without a limit.
qint64 roomUnderLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return -1;
    const qint64 used = addressSpaceUsed();
    if (used < 0)
        return -1;
    return std::max<qint64>(0, qint64(limit.rlim_cur) - used);
}

// Available memory and free swap as the system counts them; -1 when it does not say.
qint64 systemRoom()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    qint64 kib = 0;
    int found = 0;
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (line.startsWith("MemAvailable:") || line.startsWith("SwapFree:")) {
            kib += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            ++found;
        }
    }
    return found > 0 ? kib * 1024 : -1;
}

} // namespace

namespace MemoryRoom {

qint64 available()
{
    const qint64 limit = roomUnderLimit();
    const qint64 system = systemRoom();
    if (limit < 0)
        return system;
    if (system < 0)
        return limit;
    return std::min(limit, system);
}

bool fits(qint64 bytes)
{
    const qint64 room = available();
    return room < 0 || bytes <= room;
}

void require(qint64 bytes)
{
    if (!fits(bytes))
        throw std::bad_alloc();
}

} // namespace MemoryRoom
