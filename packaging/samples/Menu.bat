@echo off
rem Menu.bat : un menu à touches avec la commande CHOICE.
rem
rem CHOICE attend une touche parmi celles données après /C et renvoie sa position
rem dans ERRORLEVEL : 1 pour la première, 2 pour la deuxième, etc.
rem "if errorlevel N" est vrai pour toute valeur supérieure ou égale à N : les tests
rem se font donc du plus grand numéro au plus petit.
rem
rem Le fichier est enregistré en Windows-1252 : la page de code 1252 affiche ses
rem accents correctement dans la console.
chcp 1252 >nul

:menu
cls
echo ==========================================
echo                MENU PRINCIPAL
echo ==========================================
echo.
echo   1. Afficher la date et l'heure
echo   2. Lister les fichiers du dossier courant
echo   3. Afficher l'espace libre du disque
echo   4. Quitter
echo.
rem /N cache la liste des touches, /M affiche la question.
choice /c 1234 /n /m "Votre choix (1 à 4) ? "
if errorlevel 4 goto quitter
if errorlevel 3 goto disque
if errorlevel 2 goto liste
if errorlevel 1 goto dateheure
rem Un CHOICE interrompu renvoie 0 : on revient alors au menu.
goto menu

:dateheure
echo.
echo Nous sommes le %date%, il est %time%.
echo.
pause
goto menu

:liste
echo.
rem /B n'affiche que les noms, /O:N les trie par nom.
dir /b /o:n
echo.
pause
goto menu

:disque
echo.
rem La dernière ligne de DIR indique la place libre sur le disque.
dir | find /i "octets libres"
echo.
pause
goto menu

:quitter
echo Au revoir.
