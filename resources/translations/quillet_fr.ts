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
</context>
</TS>
