/*
 * Checks the text functions of Localizables in three cases: with no language loaded, with the
 * French file loaded, and with a language that has no file. A table pairs each key's name with a
 * pointer to its function and its default text. The data functions turn table entries into rows of
 * names, and functionOf maps a name back to the function to call. cleanup() unloads the language
 * after each test function, so a loaded language never carries into the next one.
 */
#include "common/TestRegistry.h"
#include "model/Localizables.h"
#include "platform/Localisation.h"

#include <QtTest>

namespace {

// One table row: the key's name, the function that gives its text, and the text expected when no
// language is loaded.
struct Message {
    // Used both as the data-row tag and as the lookup key in functionOf, so it must match the name
    // a row passes.
    const char *name;
    // Each Localizables text is reached through a function that takes no arguments, so its address
    // fits this pointer type.
    QString (*text)();
    // A UTF-16 literal that fromUtf16 turns into a QString, so defaults such as "n°" or "Décaler"
    // reach the comparison without depending on the source file's narrow charset.
    const char16_t *defaultText;
};

// Every key with its default text, exactly as the interface must show it.
const Message messages[] = {
    {"Loc_Fichier", &Localizables::Loc_Fichier, u"File"},
    {"Loc_APropos", &Localizables::Loc_APropos, u"About..."},
    {"Loc_PreferencesTP", &Localizables::Loc_PreferencesTP, u"Preferences..."},
    {"Loc_CreerST", &Localizables::Loc_CreerST, u"Create subtitles"},
    {"Loc_OuvrirFilm", &Localizables::Loc_OuvrirFilm, u"Open a video"},
    {"Loc_OuvrirSRTFile", &Localizables::Loc_OuvrirSRTFile, u"Open subtitles"},
    {"Loc_Enregistrer", &Localizables::Loc_Enregistrer, u"Save"},
    {"Loc_SauverSous", &Localizables::Loc_SauverSous, u"Save as..."},
    {"Loc_SauverDecoupe", &Localizables::Loc_SauverDecoupe, u"Save split files..."},
    {"Loc_CloseProject", &Localizables::Loc_CloseProject, u"Close project"},
    {"Loc_Quitter", &Localizables::Loc_Quitter, u"Quit"},
    {"Loc_ConcatenerST", &Localizables::Loc_ConcatenerST, u"Concatenate subtitles"},
    {"Loc_MenuEdition", &Localizables::Loc_MenuEdition, u"Edit"},
    {"Loc_Annuler", &Localizables::Loc_Annuler, u"Cancel"},
    {"Loc_Couper", &Localizables::Loc_Couper, u"Cut"},
    {"Loc_Copier", &Localizables::Loc_Copier, u"Copy"},
    {"Loc_Coller", &Localizables::Loc_Coller, u"Paste"},
    {"Loc_Effacer", &Localizables::Loc_Effacer, u"Delete"},
    {"Loc_ToutSelectionner", &Localizables::Loc_ToutSelectionner, u"Select all"},
    {"Loc_Play", &Localizables::Loc_Play, u"Play"},
    {"Loc_Pause", &Localizables::Loc_Pause, u"Pause"},
    {"Loc_GoToFirstSt", &Localizables::Loc_GoToFirstSt, u"Go to first subtitle"},
    {"Loc_PrecSt", &Localizables::Loc_PrecSt, u"Go to previous subtitle"},
    {"Loc_NextSt", &Localizables::Loc_NextSt, u"Go to next subtitle"},
    {"Loc_GoToLastSt", &Localizables::Loc_GoToLastSt, u"Go to last subtitle"},
    {"Loc_GoToBeginning", &Localizables::Loc_GoToBeginning, u"Go to beginning"},
    {"Loc_MoinsTroisSec", &Localizables::Loc_MoinsTroisSec, u"Go 3 seconds backward"},
    {"Loc_PlusTroisSec", &Localizables::Loc_PlusTroisSec, u"Go 3 seconds forward"},
    {"Loc_GoToEnd", &Localizables::Loc_GoToEnd, u"Go to end"},
    {"Loc_Palettes", &Localizables::Loc_Palettes, u"Palettes"},
    {"Loc_Actions", &Localizables::Loc_Actions, u"Actions"},
    {"Loc_Compteur", &Localizables::Loc_Compteur, u"Meter"},
    {"Loc_Film", &Localizables::Loc_Film, u"Movie"},
    {"Loc_SousTitres", &Localizables::Loc_SousTitres, u"Subtitles"},
    {"Loc_Controles", &Localizables::Loc_Controles, u"Controls"},
    {"Loc_Regrouper", &Localizables::Loc_Regrouper, u"Group"},
    {"Loc_Edition", &Localizables::Loc_Edition, u"Editor"},
    {"Loc_Decalage", &Localizables::Loc_Decalage, u"Shift"},
    {"Loc_SearchReplace", &Localizables::Loc_SearchReplace, u"Search / Replace"},
    {"Loc_Tableau", &Localizables::Loc_Tableau, u"Table"},
    {"Loc_Texte", &Localizables::Loc_Texte, u"Text"},
    {"Loc_Position", &Localizables::Loc_Position, u"Timeline"},
    {"Loc_Calculatrice", &Localizables::Loc_Calculatrice, u"Calculator"},
    {"Loc_Informations", &Localizables::Loc_Informations, u"Information"},
    {"Loc_SearchReplaceWS", &Localizables::Loc_SearchReplaceWS, u"Search     Replace"},
    {"Loc_TableauDesSousTitres", &Localizables::Loc_TableauDesSousTitres, u"Subtitles table"},
    {"Loc_EditionDUnST", &Localizables::Loc_EditionDUnST, u"Subtitle editor"},
    {"Loc_Visualiseur", &Localizables::Loc_Visualiseur, u"Viewer"},
    {"Loc_Remarques", &Localizables::Loc_Remarques, u"Remarks"},
    {"Loc_PasDeSTSelectionne", &Localizables::Loc_PasDeSTSelectionne, u"There is no subtitle selected!"},
    {"Loc_ConfirmationSupprimerSousTitre", &Localizables::Loc_ConfirmationSupprimerSousTitre, u"Do you really want to delete subtitle n°<0> ?"},
    {"Loc_ErreurSousTitreASupprimerInexistant", &Localizables::Loc_ErreurSousTitreASupprimerInexistant, u"Error : The subtitle to delete does not exist."},
    {"Loc_Supprimer", &Localizables::Loc_Supprimer, u"Delete"},
    {"Loc_Decaler", &Localizables::Loc_Decaler, u"Shift..."},
    {"Loc_Valeur", &Localizables::Loc_Valeur, u"Value"},
    {"Loc_Fin", &Localizables::Loc_Fin, u"End"},
    {"Loc_Debut", &Localizables::Loc_Debut, u"Start"},
    {"Loc_TropDeCaracteresSurLaDeuxiemeLigne", &Localizables::Loc_TropDeCaracteresSurLaDeuxiemeLigne, u"Too many characters on the second line."},
    {"Loc_TropDeCaracteresSurLaPremiereLigne", &Localizables::Loc_TropDeCaracteresSurLaPremiereLigne, u"Too many characters on the first line."},
    {"Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne", &Localizables::Loc_PasAssezDeCaracteresSurLaDeuxiemeLigne, u"Too few characters on the second line."},
    {"Loc_PasAssezDeCaracteresSurLaPremiereLigne", &Localizables::Loc_PasAssezDeCaracteresSurLaPremiereLigne, u"Too few characters on the first line."},
    {"Loc_TropDeLignes", &Localizables::Loc_TropDeLignes, u"Too many lines."},
    {"Loc_TropLong", &Localizables::Loc_TropLong, u"Subtitle duration too long."},
    {"Loc_TropCourt", &Localizables::Loc_TropCourt, u"Subtitle duration too short."},
    {"Loc_PasAssezEspaces", &Localizables::Loc_PasAssezEspaces, u"Too close to the previous subtitle."},
    {"Loc_Chevauchement", &Localizables::Loc_Chevauchement, u"Overlaps the previous subtitle."},
    {"Loc_Oui", &Localizables::Loc_Oui, u"Yes"},
    {"Loc_Non", &Localizables::Loc_Non, u"No"},
    {"Loc_Valider", &Localizables::Loc_Valider, u"Validate"},
    {"Loc_Ajouter", &Localizables::Loc_Ajouter, u"Add"},
    {"Loc_Nouveau", &Localizables::Loc_Nouveau, u"New"},
    {"Loc_Duree", &Localizables::Loc_Duree, u"Duration"},
    {"Loc_SuivreFilm", &Localizables::Loc_SuivreFilm, u"Follow video"},
    {"Loc_Ici", &Localizables::Loc_Ici, u"Ici"},
    {"Loc_Aller", &Localizables::Loc_Aller, u"Go"},
    {"Loc_Aucune", &Localizables::Loc_Aucune, u"[None]"},
    {"Loc_PisteFilm", &Localizables::Loc_PisteFilm, u"Video track :"},
    {"Loc_PisteST", &Localizables::Loc_PisteST, u"Subtitles track :"},
    {"Loc_DureePisteFilm", &Localizables::Loc_DureePisteFilm, u"Video track duration :"},
    {"Loc_DureePisteST", &Localizables::Loc_DureePisteST, u"Last subtitle ends at :"},
    {"Loc_VoirSeulement", &Localizables::Loc_VoirSeulement, u"This is a view only version of the resulting .srt file. To edit subtitles, use the \"Editor\" palette."},
    {"Loc_DecalageTropImportant", &Localizables::Loc_DecalageTropImportant, u"Shift too big : the first subtitle starts before the start of the video. Shift canceled."},
    {"Loc_DecalerST", &Localizables::Loc_DecalerST, u"Décaler les sous-titres"},
    {"Loc_Tous", &Localizables::Loc_Tous, u"All"},
    {"Loc_De", &Localizables::Loc_De, u"From"},
    {"Loc_DuNauN", &Localizables::Loc_DuNauN, u"From n°              to n°"},
    {"Loc_VersDebut", &Localizables::Loc_VersDebut, u"Towards start"},
    {"Loc_VersFin", &Localizables::Loc_VersFin, u"Towards end"},
    {"Loc_DecalerSP", &Localizables::Loc_DecalerSP, u"Shift"},
    {"Loc_Lesoustitre", &Localizables::Loc_Lesoustitre, u"Subtitle number"},
    {"Loc_Devraitcommencera", &Localizables::Loc_Devraitcommencera, u"should begin at"},
    {"Loc_Constant", &Localizables::Loc_Constant, u"Constant"},
    {"Loc_Affine", &Localizables::Loc_Affine, u"Affine"},
    {"Loc_PrecisionAffine", &Localizables::Loc_PrecisionAffine, u"For more accuracy, you should choose subtitles that are as far apart as possible."},
    {"Loc_NoteSeparation", &Localizables::Loc_NoteSeparation, u"It may be useful for further shifts that the gap between old and new file is located between subtitles n°<0> and <1>."},
    {"Loc_AjouterAuDebut", &Localizables::Loc_AjouterAuDebut, u"Insert at start"},
    {"Loc_AjouterALaFin", &Localizables::Loc_AjouterALaFin, u"Append to end"},
    {"Loc_Superposer", &Localizables::Loc_Superposer, u"Overlay"},
    {"Loc_AvertissementConcatener", &Localizables::Loc_AvertissementConcatener, u"Notice : the subtitle files will be joined at the point in time where the first file ends, regardless of the video file length.\rUse the field below to secify the desired gap."},
    {"Loc_LaisserBlanc", &Localizables::Loc_LaisserBlanc, u"Insert a gap of"},
    {"Loc_EntreAnciensSTEtNouveaux", &Localizables::Loc_EntreAnciensSTEtNouveaux, u"between old and new subtitles."},
    {"Loc_Concatener", &Localizables::Loc_Concatener, u"Concatenate"},
    {"Loc_Decouper", &Localizables::Loc_Decouper, u"Cut out"},
    {"Loc_EmplacementCoupure", &Localizables::Loc_EmplacementCoupure, u"Location of cutout"},
    {"Loc_ReplaceBy", &Localizables::Loc_ReplaceBy, u"Replace with"},
    {"Loc_Search", &Localizables::Loc_Search, u"Search"},
    {"Loc_Casse", &Localizables::Loc_Casse, u"Case-sensitive"},
    {"Loc_RemplacerSelectionne", &Localizables::Loc_RemplacerSelectionne, u"Replace selected"},
    {"Loc_OccurencesFound", &Localizables::Loc_OccurencesFound, u"occurence(s) found."},
    {"Loc_Extrait", &Localizables::Loc_Extrait, u"Extract"},
    {"Loc_RienSel", &Localizables::Loc_RienSel, u"Deselect all"},
    {"Loc_ConfirmationRemplacer", &Localizables::Loc_ConfirmationRemplacer, u"Do you really want to replace  <0> occurences of \"<1>\" by \"<2>\" ?"},
    {"Loc_Remplacer", &Localizables::Loc_Remplacer, u"Replace"},
    {"Loc_Preferences", &Localizables::Loc_Preferences, u"Preferences"},
    {"Loc_Contraintes", &Localizables::Loc_Contraintes, u"Constraints"},
    {"Loc_UneLigne", &Localizables::Loc_UneLigne, u"One line subtitles"},
    {"Loc_DeuxLignes", &Localizables::Loc_DeuxLignes, u"Two lines subtitles"},
    {"Loc_NombreMaxDeCaracteresParLigne", &Localizables::Loc_NombreMaxDeCaracteresParLigne, u"Maximum character count per line"},
    {"Loc_NombreMinDeCaracteresParLigne", &Localizables::Loc_NombreMinDeCaracteresParLigne, u"Minimum character count per line"},
    {"Loc_Defaut", &Localizables::Loc_Defaut, u"Default"},
    {"Loc_DureeMin", &Localizables::Loc_DureeMin, u"Minimum duration"},
    {"Loc_DureeMax", &Localizables::Loc_DureeMax, u"Maximum duration"},
    {"Loc_EspacementMin", &Localizables::Loc_EspacementMin, u"Minimum spacing"},
    {"Loc_Activer", &Localizables::Loc_Activer, u"Use constraints"},
    {"Loc_ChoixEncodage", &Localizables::Loc_ChoixEncodage, u"Choose encoding..."},
    {"Loc_MerciChoixEncodage", &Localizables::Loc_MerciChoixEncodage, u"Please choose the right encoding..."},
    {"Loc_PlusDemander", &Localizables::Loc_PlusDemander, u"Do not ask again"},
    {"Loc_Encodings", &Localizables::Loc_Encodings, u"Encodings"},
    {"Loc_DefaultEncoding", &Localizables::Loc_DefaultEncoding, u"Default encoding :"},
    {"Loc_AskEncodingAtStart", &Localizables::Loc_AskEncodingAtStart, u"Ask for the correct encoding when opening a subtitle file."},
    {"Loc_EncodingsChangeMind", &Localizables::Loc_EncodingsChangeMind, u"You chose not to be asked for the encoding each time you load a subtitles file. If you change your min, you can reactivate the choice in Preferences / Encodings."},
    {"Loc_CurrentFramerate", &Localizables::Loc_CurrentFramerate, u"Current framerate :"},
    {"Loc_Timing", &Localizables::Loc_Timing, u"Timing"},
    {"Loc_AskFramerateAtStart", &Localizables::Loc_AskFramerateAtStart, u"Ask for the correct framerate when needed to open a subtitle file."},
    {"Loc_Framerate", &Localizables::Loc_Framerate, u"Framerate"},
    {"Loc_FormatDocInconnu", &Localizables::Loc_FormatDocInconnu, u"This file format is unknown by Quillet."},
    {"Loc_DocumentPasOuvert", &Localizables::Loc_DocumentPasOuvert, u"This document could not be opened. Please check that it is a movie file that QuickTime can read."},
    {"Loc_ConfirmationEcraser", &Localizables::Loc_ConfirmationEcraser, u"Do you really want to delete the old file and replace it with this new copy?"},
    {"Loc_FichierModifieAilleurs", &Localizables::Loc_FichierModifieAilleurs, u"The file <0> was changed by another program after Quillet opened or saved it. Do you want to replace it anyway? The changes of the other program will be lost."},
    {"Loc_QuitterSansEnregistrer", &Localizables::Loc_QuitterSansEnregistrer, u"Close without saving"},
    {"Loc_ChangementsPerdus", &Localizables::Loc_ChangementsPerdus, u"If you do not save, your changes will be lost."},
    {"Loc_ConfirmationQuitter", &Localizables::Loc_ConfirmationQuitter, u"You modified the subtitles. Are you sure you do not want to save before quitting ?"},
    {"Loc_NePasQuitter", &Localizables::Loc_NePasQuitter, u"Do not close"},
    {"Loc_ChangementsNonValides", &Localizables::Loc_ChangementsNonValides, u"The subtitle editor holds changes that you have not validated yet."},
    {"Loc_ChangementsTapesPerdus", &Localizables::Loc_ChangementsTapesPerdus, u"If you discard them, what you typed will be lost."},
    {"Loc_Abandonner", &Localizables::Loc_Abandonner, u"Discard"},
    {"Loc_Revenir", &Localizables::Loc_Revenir, u"Go back"},
    {"Langue", &Localizables::Langue, u"DFT"},
    {"Loc_Developpement", &Localizables::Loc_Developpement, u"Developed by Gaspard Lemarchal"},
    {"Loc_FaireUnDon", &Localizables::Loc_FaireUnDon, u"Donate to Velmora Software"},
    {"Loc_Remerciements", &Localizables::Loc_Remerciements, u"Thanks  to  the  members  of               forum for their tests, tips and encouragements."},
    {"Loc_Fermer", &Localizables::Loc_Fermer, u"Close"},
    {"Loc_AdresseEMail", &Localizables::Loc_AdresseEMail, u"quillet@velmora.example"},
    {"Loc_ITtranslation", &Localizables::Loc_ITtranslation, u"Italian translation by Chiara Monteleone and Davide Arcuri.\rPortuguese translation by Joana Quelhas."},
    {"Loc_FaireUnDonCourt", &Localizables::Loc_FaireUnDonCourt, u"Donate"},
    {"Loc_RappelerPlusTard", &Localizables::Loc_RappelerPlusTard, u"Remind me later"},
    {"Loc_NePasDonner", &Localizables::Loc_NePasDonner, u"Forget about donation"},
    {"Loc_ExplicationsDonation", &Localizables::Loc_ExplicationsDonation, u"Quillet is absolutely free. However, its development has a cost (internet hosting, development software, time spent). So, if you want to support its development, or simply motivate me going on with it, you can make a donation by clicking on the button below, and follow the instructions on the web page."},
    {"Loc_ChangerDAvisDon", &Localizables::Loc_ChangerDAvisDon, u"If you change your mind, you can also donate by going in the \"Quillet\"/\"About...\" menu."},
    {"Loc_URLdon", &Localizables::Loc_URLdon, u"https://www.velmora.example/index.php?page=don"},
    {"Loc_FramerateChangeMind", &Localizables::Loc_FramerateChangeMind, u"You chose not to be asked for the framerate each time you load a frame-based subtitles file. If you change your mind, you can reactivate the choice in Preferences / Timing."},
    {"Loc_FichierIllisible", &Localizables::Loc_FichierIllisible, u"The file <0> could not be read: <1>."},
    {"Loc_PasFichierOrdinaire", &Localizables::Loc_PasFichierOrdinaire, u"it is <0>, not a regular file"},
    {"Loc_FichierNonEcrit", &Localizables::Loc_FichierNonEcrit, u"The file <0> could not be written: <1>. Nothing was changed."},
    {"Loc_LienPasFichierOrdinaire", &Localizables::Loc_LienPasFichierOrdinaire, u"it leads to <0>, <1>, not a regular file"},
    {"Loc_UnDossier", &Localizables::Loc_UnDossier, u"a folder"},
    {"Loc_UnPeripherique", &Localizables::Loc_UnPeripherique, u"a device"},
    {"Loc_UnTube", &Localizables::Loc_UnTube, u"a FIFO"},
    {"Loc_UnSocket", &Localizables::Loc_UnSocket, u"a socket"},
    {"Loc_AutreChose", &Localizables::Loc_AutreChose, u"something else"},
    {"Loc_MemeFichier", &Localizables::Loc_MemeFichier, u"The two parts cannot be written to the same file. Nothing was written."},
    {"Loc_SecondePartieNonEcrite", &Localizables::Loc_SecondePartieNonEcrite, u"The file <0> could not be written: <1>. The first part was written to the file <2>; nothing else was changed."},
    {"Loc_CaracteresPerdus", &Localizables::Loc_CaracteresPerdus, u"The encoding <0> cannot hold these characters: <1>"},
    {"Loc_CaracteresOmis", &Localizables::Loc_CaracteresOmis, u"They will be left out."},
    {"Loc_ConversionImpossible", &Localizables::Loc_ConversionImpossible, u"The subtitles could not be converted to <0>: <1>"},
    {"Loc_DecalageApresLaFin", &Localizables::Loc_DecalageApresLaFin, u"Shift too big : a subtitle would go past <0>, the latest time a subtitle can have. Shift canceled."},
    {"Loc_PlageInexistante", &Localizables::Loc_PlageInexistante, u"There are no subtitles n°<0> to <1>. Shift canceled."},
    {"Loc_ReferencesInvalides", &Localizables::Loc_ReferencesInvalides, u"The two reference subtitles must exist and start at different times. Shift canceled."},
    {"Loc_LecteurIntrouvable", &Localizables::Loc_LecteurIntrouvable, u"The movie player library <0> could not be loaded: <1>"},
    {"Loc_LecteurIncomplet", &Localizables::Loc_LecteurIncomplet, u"The movie player library <0> has no function <1>."},
    {"Loc_LecteurNonDemarre", &Localizables::Loc_LecteurNonDemarre, u"The movie player could not be started."},
    {"Loc_LecteurNonDemarreRaison", &Localizables::Loc_LecteurNonDemarreRaison, u"The movie player could not be started: <0>"},
    {"Loc_OptionRefusee", &Localizables::Loc_OptionRefusee, u"The movie player refused the option <0>: <1>"},
};

// Declares a function that returns a pointer to a function returning QString. It scans the table
// from the start and gives the first entry whose name equals the argument, or nullptr when none
// does.
QString (*functionOf(const QString &name))()
{
    for (const Message &m : messages) {
        // The names are plain ASCII, so comparing against their Latin-1 view is exact.
        if (name == QLatin1String(m.name))
            return m.text;
    }
    // Callers call the result at once, so each key they pass must be a table name; every key in
    // both data functions is taken from the table.
    return nullptr;
}

} // namespace

// What the Localizables functions return depends on the shared Localisation state, which load and
// unload change; every test here reads that state.
class TestLocalizables : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls cleanup after each test function, so the French file loaded by one test does
    // not change the defaults another expects.
    void cleanup() { Localisation::unload(); }

    // One row per table entry, tagged with the key's name, so a failure names the key directly.
    void defaultsWithoutLanguage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        for (const Message &m : messages)
            QTest::newRow(m.name) << QString::fromLatin1(m.name) << QString::fromUtf16(m.defaultText);
    }
    void defaultsWithoutLanguage()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // cleanup only runs after a test function, so unloading here also covers the first
        // function run and any language loaded before the test case.
        Localisation::unload();
        // Looks the function up by name and calls it; the expected text is the table's default,
        // converted from UTF-16.
        QCOMPARE(functionOf(key)(), expected);
    }

    // Expected texts with the French file loaded. Keys it translates give its text; keys whose
    // rows are marked missing give the table's default unchanged.
    void languageFileWinsAndMissingKeysFallBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // Langue gives the language's code: "FR" here, against "DFT" with no file, which shows the
        // file was applied.
        QTest::newRow("language code") << "Langue" << "FR";
        QTest::newRow("translated") << "Loc_Ajouter" << "Ajouter";
        // The accent survives, so the language file is read with é intact.
        QTest::newRow("accented translation") << "Loc_Duree" << QString::fromUtf8("Durée");
        // Loc_Supprimer and Loc_Effacer share the default "Delete" yet have different French
        // texts, so translation goes by key, not by default text.
        QTest::newRow("equal defaults, own texts 1") << "Loc_Supprimer" << "Supprimer";
        QTest::newRow("equal defaults, own texts 2") << "Loc_Effacer" << "Effacer";
        // Placeholders such as <0> stay in the translated text for the caller to fill in.
        QTest::newRow("placeholder kept") << "Loc_ConfirmationSupprimerSousTitre"
                                          << QString::fromUtf8("Voulez-vous vraiment supprimer le sous-titre n°<0> ?");
        // The default's runs of spaces come through the fallback exactly as they are.
        QTest::newRow("missing: default") << "Loc_Remerciements"
                                          << "Thanks  to  the  members  of               forum for their tests, tips and encouragements.";
        // The quotes inside the default survive the fallback as well.
        QTest::newRow("missing with quotes") << "Loc_ConfirmationRemplacer"
                                             << "Do you really want to replace  <0> occurences of \"<1>\" by \"<2>\" ?";
    }
    void languageFileWinsAndMissingKeysFallBack()
    {
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // load returns true when a file for French in France is found and applied; each row loads
        // it afresh, because cleanup unloads it in between.
        QVERIFY(Localisation::load(QLocale(QLocale::French, QLocale::France)));
        QCOMPARE(functionOf(key)(), expected);
    }

    void unknownLanguageGivesDefaults()
    {
        // load reports false when there is no file for Japanese in Japan, and the functions keep
        // their defaults.
        QVERIFY(!Localisation::load(QLocale(QLocale::Japanese, QLocale::Japan)));
        // Langue still gives "DFT", so no part of a language was applied.
        QCOMPARE(Localizables::Langue(), QStringLiteral("DFT"));
        // A key that has a French text still gives its English default here.
        QCOMPARE(Localizables::Loc_Ajouter(), QStringLiteral("Add"));
    }
};

QUILLET_TEST(TestLocalizables)
#include "tst_localizables.moc"
