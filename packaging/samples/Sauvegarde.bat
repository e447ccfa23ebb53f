@echo off
rem Sauvegarde.bat : copie un dossier, sous-dossiers compris, dans un dossier
rem nommé d'après la date et l'heure de la sauvegarde (par exemple
rem "Sauvegarde 2026-12-16 0930"). Chaque lancement crée ainsi une nouvelle copie
rem sans écraser les précédentes.
rem
rem Adaptez SOURCE et CIBLE à vos dossiers avant la première utilisation.
chcp 1252 >nul
setlocal

set "SOURCE=%USERPROFILE%\Documents"
set "CIBLE=%USERPROFILE%\Sauvegardes"

rem Sur un Windows français, %DATE% s'écrit jj/mm/aaaa et %TIME% hh:mm:ss,cc.
rem On découpe ces textes (position de départ, nombre de caractères) pour former
rem un nom qui se trie dans l'ordre chronologique.
set "JOUR=%DATE:~0,2%"
set "MOIS=%DATE:~3,2%"
set "ANNEE=%DATE:~6,4%"
set "HEURE=%TIME:~0,2%%TIME:~3,2%"
rem Avant 10 heures, l'heure commence par une espace : on la remplace par un zéro.
set "HEURE=%HEURE: =0%"
set "DOSSIER=%CIBLE%\Sauvegarde %ANNEE%-%MOIS%-%JOUR% %HEURE%"

if not exist "%SOURCE%\" (
    echo Le dossier source "%SOURCE%" est introuvable.
    goto echec
)

echo Copie de "%SOURCE%"
echo       vers "%DOSSIER%"...
rem /E : sous-dossiers compris, même vides.    /I : la destination est un dossier.
rem /H : fichiers cachés et système compris.   /K : attributs conservés.
rem /C : continue malgré les erreurs.          /Y : pas de confirmation.
xcopy "%SOURCE%" "%DOSSIER%\" /e /i /h /k /c /y
rem XCOPY renvoie 0 quand tout est copié, 1 quand il n'a rien trouvé à copier,
rem 4 ou 5 en cas d'erreur (disque plein, accès refusé...).
if errorlevel 4 goto echec
if errorlevel 1 echo Aucun fichier à copier.

echo Sauvegarde terminée.
goto fin

:echec
echo La sauvegarde a échoué.

:fin
endlocal
pause
