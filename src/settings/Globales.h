#pragma once

#include "model/FTime.h"
#include "platform/TextEncoding.h"

#include <QList>
#include <QString>
#include <cstdint>

class SavableEntity;

// Every setting of the program, read and written directly in memory by the windows.
// Before the first readGlobales every Boolean is false, every number 0, every time code
// zero, the encoding none and the window geometry list empty.
class Globales
{
public:
    static bool Glo_ActiverContraintes;
    static FTime Glo_DureeMaxDeuxLignes;
    static FTime Glo_DureeMaxUneLignes;
    static FTime Glo_DureeMinDeuxLignes;
    static FTime Glo_DureeMinUneLignes;
    // The window geometry list: 39 entries at fixed indices once the settings are loaded
    // (see the WindowPlace constants below).
    static QList<int32_t> Glo_EmplacementDesFenetres;
    static FTime Glo_EspacementMinimum;
    static int32_t Glo_LancementsAvantIncitation;
    static TextEncoding Glo_MasterEncoding;
    static int32_t Glo_NombreMaximumDeCaracteresParLigne;
    static int32_t Glo_NombreMinimumDeCaracteresParLigne;
    static bool Glo_AskEncodingAtEachLaunch;
    static double Glo_MasterFPS;
    static bool Glo_AskFramerateAtEachLaunch;

    // Deletes the older preference files of the Preferences folder, reading the old binary
    // one into the settings first; sets the defaults when there is none.
    static void readAndDeleteOldPrefsFile();
    // Writes every setting to the preferences file, replacing it whole; a failed write
    // leaves the previous file, answers false and gives its message in `echec`.
    static bool writeGlobales(QString *echec = nullptr);
    // The defaults, then the preferences file over them when it exists.
    static void readGlobales();
    // Applies one setting read from the preferences file to the setting of its name.
    static void interpreterGlobale(const SavableEntity &record);
    // Every setting but Glo_AskFramerateAtEachLaunch to its default.
    static void defaultGlobales();

    // The name of the preferences file in the Preferences folder.
    static QString preferencesFileName();
    static const QList<int32_t> &defaultEmplacements(); // the 39 default entries

    // First index of each window's entries in Glo_EmplacementDesFenetres: Top, Left, then
    // Height and Width for the resizable ones (Width alone for the timeline).
    enum WindowPlace : int {
        PlaceWpalettes = 0,
        PlaceWfilm = 2,
        PlaceWsoustitrecourant = 4,
        PlaceWcompteur = 6,
        PlaceWboutons = 8,
        PlaceWtableau = 10,
        PlaceWregrouper = 14,
        PlaceWposition = 16,
        PlaceWmodification = 19,
        PlaceWtexte = 23,
        PlaceWinformations = 27,
        PlaceWcalc = 31,
        PlaceWsearchreplace = 33,
        PlaceWcontroles = 37,
        EmplacementsCount = 39
    };
};
