@echo off
rem Boucle.bat : parcourt les fichiers d'un dossier avec la commande FOR.
rem
rem Utilisation : Boucle.bat [dossier]
rem Sans dossier, le dossier courant est parcouru.
chcp 1252 >nul
setlocal

set "DOSSIER=%~1"
if "%DOSSIER%"=="" set "DOSSIER=%CD%"

rem Dans un fichier batch, la variable de boucle s'écrit avec deux signes %.
rem Ses modificateurs donnent des parties du nom du fichier trouvé :
rem   %%~nxF le nom et l'extension, %%~zF la taille en octets,
rem   %%~tF la date de modification, %%~dpF le lecteur et le dossier.
echo Fichiers texte de "%DOSSIER%" :
for %%F in ("%DOSSIER%\*.txt") do echo   %%~nxF  (%%~zF octets, modifié le %%~tF)

echo.
rem /R parcourt aussi les sous-dossiers. Une variable modifiée dans une boucle ne
rem se relit pas dans la même ligne : le comptage passe donc par un sous-programme
rem appelé avec CALL, où la variable est relue à chaque appel.
set NOMBRE=0
for /r "%DOSSIER%" %%F in (*.bat *.cmd) do call :compter "%%F"
echo "%DOSSIER%" et ses sous-dossiers contiennent %NOMBRE% fichier(s) de commandes.

endlocal
pause
goto fin

rem Sous-programme : %1 est le fichier trouvé par la boucle.
:compter
set /a NOMBRE+=1
echo   %~1
goto fin

:fin
