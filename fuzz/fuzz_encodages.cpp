// Bytes decoded in the encodings subtitle files come in.
#include "Cible.h"
#include "ProprietesEncodages.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static QCoreApplication app(Cible::argc, Cible::argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Cible::exiger(ProprietesEncodages::verifier(Cible::entree(data, size)));
    return 0;
}
