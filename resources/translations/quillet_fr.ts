<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Localizables</name>
    <message>
        <source>Localizables.Langue</source>
        <translation>FR</translation>
    </message>
    <message>
        <source>Localizables.Loc_Fichier</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Localizables.Loc_APropos</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Localizables.Loc_PreferencesTP</source>
        <translation>Préférences...</translation>
    </message>
    <message>
        <source>Localizables.Loc_CreerST</source>
        <translation>Créer des sous-titres</translation>
    </message>
    <message>
        <source>Localizables.Loc_OuvrirFilm</source>
        <translation>Ouvrir une vidéo</translation>
    </message>
    <message>
        <source>Localizables.Loc_OuvrirSRTFile</source>
        <translation>Ouvrir des sous-titres</translation>
    </message>
    <message>
        <source>Localizables.Loc_Enregistrer</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Localizables.Loc_SauverSous</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Localizables.Loc_Quitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Localizables.Loc_MenuEdition</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Localizables.Loc_Annuler</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Localizables.Loc_Couper</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Localizables.Loc_Copier</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Localizables.Loc_Coller</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Localizables.Loc_Effacer</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Localizables.Loc_Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Localizables.Loc_ToutSelectionner</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Localizables.Loc_Ajouter</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Localizables.Loc_Valider</source>
        <translation>Valider</translation>
    </message>
    <message>
        <source>Localizables.Loc_Nouveau</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Localizables.Loc_Duree</source>
        <translation>Durée</translation>
    </message>
    <message>
        <source>Localizables.Loc_Debut</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>Localizables.Loc_Fin</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Localizables.Loc_Oui</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Localizables.Loc_Non</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Localizables.Loc_Aller</source>
        <translation>Aller</translation>
    </message>
    <message>
        <source>Localizables.Loc_Aucune</source>
        <translation>[Aucune]</translation>
    </message>
    <message>
        <source>Localizables.Loc_Decalage</source>
        <translation>Décalage</translation>
    </message>
    <message>
        <source>Localizables.Loc_DecalerSP</source>
        <translation>Décaler</translation>
    </message>
    <message>
        <source>Localizables.Loc_Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Localizables.Loc_Contraintes</source>
        <translation>Contraintes</translation>
    </message>
    <message>
        <source>Localizables.Loc_Encodings</source>
        <translation>Encodages</translation>
    </message>
    <message>
        <source>Localizables.Loc_Timing</source>
        <translation>Minutage</translation>
    </message>
    <message>
        <source>Localizables.Loc_Defaut</source>
        <translation>Défaut</translation>
    </message>
    <message>
        <source>Localizables.Loc_Activer</source>
        <translation>Activer les contraintes</translation>
    </message>
    <message>
        <source>Localizables.Loc_UneLigne</source>
        <translation>Sous-titres d'une ligne</translation>
    </message>
    <message>
        <source>Localizables.Loc_DeuxLignes</source>
        <translation>Sous-titres de deux lignes</translation>
    </message>
    <message>
        <source>Localizables.Loc_DureeMin</source>
        <translation>Durée minimale</translation>
    </message>
    <message>
        <source>Localizables.Loc_DureeMax</source>
        <translation>Durée maximale</translation>
    </message>
    <message>
        <source>Localizables.Loc_EspacementMin</source>
        <translation>Espacement minimal</translation>
    </message>
    <message>
        <source>Localizables.Loc_NombreMaxDeCaracteresParLigne</source>
        <translation>Nombre maximal de caractères par ligne</translation>
    </message>
    <message>
        <source>Localizables.Loc_NombreMinDeCaracteresParLigne</source>
        <translation>Nombre minimal de caractères par ligne</translation>
    </message>
    <message>
        <source>Localizables.Loc_DefaultEncoding</source>
        <translation>Encodage par défaut :</translation>
    </message>
    <message>
        <source>Localizables.Loc_CurrentFramerate</source>
        <translation>Fréquence d'images :</translation>
    </message>
    <message>
        <source>Localizables.Loc_Framerate</source>
        <translation>Fréquence d'images</translation>
    </message>
    <message>
        <source>Localizables.Loc_PlusDemander</source>
        <translation>Ne plus demander</translation>
    </message>
    <message>
        <source>Localizables.Loc_ChoixEncodage</source>
        <translation>Choix de l'encodage...</translation>
    </message>
    <message>
        <source>Localizables.Loc_FichierIllisible</source>
        <translation>Le fichier &lt;0&gt; n'a pas pu être lu : &lt;1&gt;.</translation>
    </message>
    <message>
        <source>Localizables.Loc_PasFichierOrdinaire</source>
        <translation>c'est &lt;0&gt;, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Localizables.Loc_FichierNonEcrit</source>
        <translation>Le fichier &lt;0&gt; n'a pas pu être écrit : &lt;1&gt;. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>Localizables.Loc_LienPasFichierOrdinaire</source>
        <translation>il mène à &lt;0&gt;, &lt;1&gt;, pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>Localizables.Loc_UnDossier</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <source>Localizables.Loc_UnPeripherique</source>
        <translation>un périphérique</translation>
    </message>
    <message>
        <source>Localizables.Loc_UnTube</source>
        <translation>un tube (FIFO)</translation>
    </message>
    <message>
        <source>Localizables.Loc_UnSocket</source>
        <translation>une socket</translation>
    </message>
    <message>
        <source>Localizables.Loc_AutreChose</source>
        <translation>autre chose</translation>
    </message>
    <message>
        <source>Localizables.Loc_MemeFichier</source>
        <translation>Les deux parties ne peuvent pas être écrites dans le même fichier. Rien n'a été écrit.</translation>
    </message>
    <message>
        <source>Localizables.Loc_SecondePartieNonEcrite</source>
        <translation>Le fichier &lt;0&gt; n'a pas pu être écrit : &lt;1&gt;. La première partie a été écrite dans le fichier &lt;2&gt; ; rien d'autre n'a été modifié.</translation>
    </message>
    <message>
        <source>Localizables.Loc_CaracteresPerdus</source>
        <translation>L'encodage &lt;0&gt; ne peut pas contenir ces caractères : &lt;1&gt;</translation>
    </message>
    <message>
        <source>Localizables.Loc_CaracteresOmis</source>
        <translation>Ils seront omis.</translation>
    </message>
    <message>
        <source>Localizables.Loc_ConversionImpossible</source>
        <translation>Les sous-titres n'ont pas pu être convertis en &lt;0&gt; : &lt;1&gt;</translation>
    </message>
    <message>
        <source>Localizables.Loc_DecalageApresLaFin</source>
        <translation>Décalage trop important : un sous-titre dépasserait &lt;0&gt;, le dernier temps qu'un sous-titre peut avoir. Décalage annulé.</translation>
    </message>
    <message>
        <source>Localizables.Loc_PlageInexistante</source>
        <translation>Il n'y a pas de sous-titres n°&lt;0&gt; à &lt;1&gt;. Décalage annulé.</translation>
    </message>
    <message>
        <source>Localizables.Loc_ReferencesInvalides</source>
        <translation>Les deux sous-titres de référence doivent exister et commencer à des temps différents. Décalage annulé.</translation>
    </message>
    <message>
        <source>Localizables.Loc_LecteurIntrouvable</source>
        <translation>La bibliothèque du lecteur vidéo &lt;0&gt; n'a pas pu être chargée : &lt;1&gt;</translation>
    </message>
    <message>
        <source>Localizables.Loc_LecteurIncomplet</source>
        <translation>La bibliothèque du lecteur vidéo &lt;0&gt; n'a pas de fonction &lt;1&gt;.</translation>
    </message>
    <message>
        <source>Localizables.Loc_LecteurNonDemarre</source>
        <translation>Le lecteur vidéo n'a pas pu être démarré.</translation>
    </message>
    <message>
        <source>Localizables.Loc_LecteurNonDemarreRaison</source>
        <translation>Le lecteur vidéo n'a pas pu être démarré : &lt;0&gt;</translation>
    </message>
    <message>
        <source>Localizables.Loc_OptionRefusee</source>
        <translation>Le lecteur vidéo a refusé l'option &lt;0&gt; : &lt;1&gt;</translation>
    </message>
    <message>
        <source>Localizables.Loc_FichierInexistant</source>
        <translation>ce fichier n'existe pas</translation>
    </message>
    <message>
        <source>Localizables.Loc_PasUnFilm</source>
        <translation>ce n'est pas une vidéo</translation>
    </message>
    <message>
        <source>Localizables.Loc_PasUnFilmSansDuree</source>
        <translation>ce n'est pas une vidéo (le fichier n'a pas de durée)</translation>
    </message>
    <message>
        <source>Localizables.Loc_FilmPasOuvertATemps</source>
        <translation>le lecteur vidéo n'a pas ouvert le fichier à temps</translation>
    </message>
    <message>
        <source>Localizables.Loc_ConfirmationSupprimerSousTitre</source>
        <translation>Voulez-vous vraiment supprimer le sous-titre n°&lt;0&gt; ?</translation>
    </message>
    <message>
        <source>Localizables.Loc_FichierModifieAilleurs</source>
        <translation>Le fichier &lt;0&gt; a été modifié par un autre programme depuis que Quillet l'a ouvert ou enregistré. Voulez-vous quand même le remplacer ? Les modifications de l'autre programme seront perdues.</translation>
    </message>
    <message>
        <source>Localizables.Loc_ChangementsNonValides</source>
        <translation>L'éditeur de sous-titres contient des modifications que vous n'avez pas encore validées.</translation>
    </message>
    <message>
        <source>Localizables.Loc_ChangementsTapesPerdus</source>
        <translation>Si vous les abandonnez, ce que vous avez tapé sera perdu.</translation>
    </message>
    <message>
        <source>Localizables.Loc_Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Localizables.Loc_Revenir</source>
        <translation>Revenir</translation>
    </message>
    <message>
        <source>Localizables.Loc_LigneTropLonguePourEditer</source>
        <translation>Ce texte a une ligne de plus de &lt;0&gt; caractères, trop longue pour être modifiée ici : la ligne est montrée coupée et ne peut pas être changée, et le texte est gardé entier. Les temps peuvent être changés.</translation>
    </message>
    <message>
        <source>Localizables.Loc_PasAssezDeMemoire</source>
        <translation>Quillet n'a pas assez de mémoire pour cela</translation>
    </message>
    <message>
        <source>Localizables.Loc_RemplacementImpossible</source>
        <translation>Les occurrences n'ont pas pu être remplacées : &lt;0&gt;. Rien n'a été modifié.</translation>
    </message>
    <message>
        <source>Localizables.Loc_RechercheImpossible</source>
        <translation>La recherche n'a pas pu être faite : &lt;0&gt;. Aucune occurrence n'est listée, et la recherche n'a rien modifié dans les sous-titres.</translation>
    </message>
</context>
</TS>
