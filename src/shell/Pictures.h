#pragma once

#include <QPixmap>

// The program's pictures, each read once from the resources folder by file name and kept
// for the life of the program. An accessor answers a null picture while its file cannot be
// read, and tries again at its next call.
namespace Pictures {
QPixmap PastilleApropos();     // "PastilleApropos.pct", masked by PastilleAproposMask
QPixmap PastilleAproposMask(); // "PastilleAproposMask2.pct"
QPixmap CadenasFerme();        // "CadenasFerme.png", masked by CadenasFermeMask
QPixmap CadenasFermeMask();
QPixmap CadenasOuvert();       // "CadenasOuvert.png", masked by CadenasOuvertMask
QPixmap CadenasOuvertMask();
// White is transparent in these.
QPixmap PtBoutonPlay();
QPixmap PtBoutonPause();
QPixmap PtBoutonPrec();
QPixmap PtBoutonSuiv();
QPixmap PtBoutonMoinsTrois();
QPixmap PtBoutonPlusTrois();
QPixmap PtBoutonLastSt();
QPixmap PtBoutonFirstSt();
QPixmap PtBoutonEnd();
QPixmap PtBoutonBeginning();
QPixmap Iconeencodage();       // "Icone encodage.png"
// Used as read.
QPixmap Chronometre();
QPixmap Iconefondabout();      // "Icone fondabout.png"
} // namespace Pictures
