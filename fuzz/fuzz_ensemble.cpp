// Subtitle file texts read into a subtitle set.
#include "Cible.h"
#include "ProprietesEnsemble.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QCoreApplication app(Cible::argc, Cible::argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Cible::exiger(ProprietesEnsemble::verifier(Cible::entree(data, size)));
    return 0;
}
