@echo off
rem ExpansionRetardee.bat : pourquoi et comment utiliser l'expansion retardée.
rem
rem L'interpréteur remplace les %VARIABLES% une seule fois, quand il lit la ligne
rem ou le bloc entre parenthèses, avant de l'exécuter. Dans une boucle FOR, %TOTAL%
rem garde donc la valeur qu'il avait avant la boucle.
rem Avec l'expansion retardée, les !VARIABLES! sont remplacées au moment de
rem l'exécution, à chaque tour de boucle.
rem
rem Exemple : numérote les fichiers du dossier courant et mesure leur taille totale.
chcp 1252 >nul
setlocal EnableDelayedExpansion

set NUMERO=0
set TOTAL=0
set "LISTE="
for %%F in (*.*) do (
    set /a NUMERO+=1
    set /a TOTAL+=%%~zF
    rem La liste s'allonge à chaque tour parce qu'elle est relue avec des points
    rem d'exclamation.
    set "LISTE=!LISTE! %%~nF"
    echo Fichier n° !NUMERO! : %%~nxF, total !TOTAL! octets, au départ %TOTAL%
)

echo.
echo %NUMERO% fichier(s), %TOTAL% octets en tout.
echo Noms sans extension :!LISTE!
rem Attention : SET /A calcule sur 32 bits, au-delà de 2 Go le total est faux.

endlocal
pause
