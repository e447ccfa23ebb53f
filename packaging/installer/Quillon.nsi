; The installer of Quillon, in French. The build gives makensis:
;   STAGE           the staged program folder (see stage.cmake)
;   UNINSTALL_LIST  what the uninstaller deletes, written by stage.cmake
;   OUTPUT          the installer to write
;   TARGET          x86-unicode for what ships; amd64-unicode for the 64-bit build of machines without 32-bit Wine
;   VERSION         the four-part version of the programs
; Silent install: /S, with /SHELL to add the shell entries, /SANSBUREAU to leave out the desktop shortcut, and
; /D=<dossier> last. The uninstaller takes /S as well.
Unicode true
Target ${TARGET}
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillon"
!define UNINSTALLER "Desinstaller.exe"
!define MENU_FOLDER "$SMPROGRAMS\Quillon"
; The same keys, texts and command lines as the configuration dialog writes (per user, below the user's classes).
!define CLASSES "Software\Classes"

Name "Quillon"
OutFile "${OUTPUT}"
RequestExecutionLevel admin
!if "${TARGET}" == "amd64-unicode"
    InstallDir "$PROGRAMFILES64\Quillon"
!else
    InstallDir "$PROGRAMFILES\Quillon"
!endif
; Reinstalling goes to the folder of the installed copy.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Quillon ${VERSION}"

!define MUI_ABORTWARNING
!define MUI_ICON "${NSISDIR}\Contrib\Graphics\Icons\modern-install.ico"
!define MUI_UNICON "${NSISDIR}\Contrib\Graphics\Icons\modern-uninstall.ico"
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\Quillon.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\AideQl.htm"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Afficher l'aide de Quillon"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "Licence.txt"
!insertmacro MUI_PAGE_COMPONENTS
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DestinationPageLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "French"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "Quillon"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Programme d'installation de Quillon"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "Norvane"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "Norvane"
VIAddVersionKey /LANG=${LANG_FRENCH} "OriginalFilename" "QuillonSetup-${VERSION}.exe"

Section "Quillon (obligatoire)" SectionProgram
    SectionIn RO
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    ; Empty in the package; the user adds components and plug-ins there.
    CreateDirectory "$INSTDIR\Components"
    CreateDirectory "$INSTDIR\Plugins"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateDirectory "${MENU_FOLDER}"
    CreateShortcut "${MENU_FOLDER}\Quillon.lnk" "$INSTDIR\Quillon.exe"
    CreateShortcut "${MENU_FOLDER}\Aide de Quillon.lnk" "$INSTDIR\AideQl.htm"
    CreateShortcut "${MENU_FOLDER}\Tutoriel des fichiers batch.lnk" "$INSTDIR\Tutoriel.pdf"
    CreateShortcut "${MENU_FOLDER}\Exemples.lnk" "$INSTDIR\Exemples"
    CreateShortcut "${MENU_FOLDER}\Désinstaller Quillon.lnk" "$INSTDIR\${UNINSTALLER}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Quillon"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Norvane"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quillon.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Raccourci sur le Bureau" SectionDesktop
    CreateShortcut "$DESKTOP\Quillon.lnk" "$INSTDIR\Quillon.exe"
SectionEnd

Section /o "Intégration au shell de Windows" SectionShell
    ReadEnvStr $0 COMSPEC
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLEdit" "" "Editer avec Qu&illon"
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLEdit\command" "" '"$INSTDIR\Quillon.exe" "%1"'
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLSbyS" "" "&Test Pas à Pas"
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLSbyS\command" "" '"$INSTDIR\Quillon.exe" -s "%1"'
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLComp" "" "Compile&r"
    WriteRegStr HKCU "${CLASSES}\BatFile\Shell\QLComp\command" "" '"$INSTDIR\Quillon.exe" -c "%1"'
    WriteRegStr HKCU "${CLASSES}\Directory\Shell\Norvane" "" "&Environnement DOS"
    WriteRegStr HKCU "${CLASSES}\Directory\Shell\Norvane\command" "" '"$0" /K cd "%1"'
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Quillon, son aide, le tutoriel des fichiers batch, les exemples et les raccourcis du menu Démarrer."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Un raccourci vers Quillon sur le Bureau."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionShell} "Ajoute « Editer avec Quillon », « Test Pas à Pas » et « Compiler » au menu des fichiers batch, et « Environnement DOS » au menu des dossiers. Ces entrées se règlent aussi dans la configuration de Quillon."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Sets $R9 to 1 when a file can be created in $INSTDIR (creating the folder if needed), to 0 after telling the user.
Function CheckDestination
    StrCpy $R9 0
    ClearErrors
    CreateDirectory "$INSTDIR"
    FileOpen $R8 "$INSTDIR\~QuillonSetup.tmp" w
    ${If} ${Errors}
        MessageBox MB_OK|MB_ICONSTOP "Impossible d'écrire dans le dossier « $INSTDIR ».$\r$\n$\r$\nChoisissez un autre dossier de destination, ou lancez l'installation avec un compte autorisé à écrire dans ce dossier."
        Return
    ${EndIf}
    FileClose $R8
    Delete "$INSTDIR\~QuillonSetup.tmp"
    ; A folder made for the check alone goes again if the user cancels before the copy.
    RMDir "$INSTDIR"
    StrCpy $R9 1
FunctionEnd

Function DestinationPageLeave
    Call CheckDestination
    ${If} $R9 != 1
        Abort
    ${EndIf}
FunctionEnd

Function .onInit
    SetShellVarContext all
    ${GetParameters} $0
    ClearErrors
    ${GetOptions} $0 "/SHELL" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionShell}
    ${EndIf}
    ClearErrors
    ${GetOptions} $0 "/SANSBUREAU" $1
    ${IfNot} ${Errors}
        !insertmacro UnselectSection ${SectionDesktop}
    ${EndIf}
    ; A silent install has no destination page: the message comes before anything is copied.
    ${If} ${Silent}
        Call CheckDestination
        ${If} $R9 != 1
            SetErrorLevel 2
            Abort
        ${EndIf}
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Uninstall"
    !include "${UNINSTALL_LIST}"
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Work files the program writes beside itself; the user's settings and documents there stay.
    Delete "$INSTDIR\Test.tst"
    Delete "$INSTDIR\file.bat"
    Delete "$INSTDIR\file.com"
    Delete "$INSTDIR\qlcpl.bat"
    Delete "$INSTDIR\Fichier non enregistré"
    RMDir "$INSTDIR\Components"
    RMDir "$INSTDIR\Plugins"
    RMDir "$INSTDIR"

    Delete "${MENU_FOLDER}\Quillon.lnk"
    Delete "${MENU_FOLDER}\Aide de Quillon.lnk"
    Delete "${MENU_FOLDER}\Tutoriel des fichiers batch.lnk"
    Delete "${MENU_FOLDER}\Exemples.lnk"
    Delete "${MENU_FOLDER}\Désinstaller Quillon.lnk"
    RMDir "${MENU_FOLDER}"
    Delete "$DESKTOP\Quillon.lnk"

    DeleteRegKey HKCU "${CLASSES}\BatFile\Shell\QLEdit"
    DeleteRegKey HKCU "${CLASSES}\BatFile\Shell\QLSbyS"
    DeleteRegKey HKCU "${CLASSES}\BatFile\Shell\QLComp"
    DeleteRegKey HKCU "${CLASSES}\Directory\Shell\Norvane"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
