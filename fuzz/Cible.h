#pragma once

// The part every fuzz target shares: the input as bytes, and an input that breaks a property
// stops the run as a crash, so libFuzzer keeps it.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Cible {

// The bytes as libFuzzer hands them, not copied, so a read past their end is caught.
inline QByteArray entree(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline void exiger(const QString &fault)
{
    if (fault.isEmpty())
        return;
    std::fprintf(stderr, "Broken property: %s\n", fault.toUtf8().constData());
    std::abort();
}

// Arguments for the Qt application object: libFuzzer's own options are not Qt's.
inline int argc = 1;
inline char programme[] = "fuzz";
inline char *argv[] = {programme, nullptr};

} // namespace Cible
