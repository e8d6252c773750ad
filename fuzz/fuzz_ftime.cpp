// Time codes read from texts and from numbers of seconds.
#include "Cible.h"
#include "ProprietesFTime.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QCoreApplication app(Cible::argc, Cible::argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Cible::exiger(ProprietesFTime::verifier(Cible::entree(data, size)));
    return 0;
}
