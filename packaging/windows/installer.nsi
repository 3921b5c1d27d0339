; The Windows installer: the game for every user of the machine in Program Files, a Start-menu
; shortcut, an uninstall entry, and an uninstaller that takes away all of it again. Neither
; changes anything while the game runs from the folder: the player is asked to close it, and a
; silent run ends with status 2.
; makensis is given GAME (the stripped program), ICON, VERSION and OUTFILE with -D.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The files' own times would differ between two builds of one commit; Windows gives them the
; time of installation instead.
SetDateSave off
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define PRODUCT "The Dorviks"
!define PUBLISHER "Harlun"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUNNING "Игра ${PRODUCT} запущена. Закройте её, чтобы продолжить."
; Given to the uninstaller's copy in the temporary folder that removes the uninstaller itself.
!define CLEANUP "/cleanup"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

; The pages share the header with the game's icon and its title; there is no welcome or finish
; page, whose large picture would be the wizard's, and no offer to start the game, which would
; run with the installer's administrator rights.
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_PAGE_CUSTOMFUNCTION_SHOW Titled
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE GameClosed
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW Titled
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.Titled
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.Titled
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"
; Once the files are in or gone, the title is the window's caption and this, which Modern UI
; would leave a blank; no function of the script runs after it is set.
SubCaption 4 ": Операция завершена"
UninstallSubCaption 2 ": Операция завершена"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

; A running program cannot be opened for writing, on Windows as under Wine: so the game is known
; to run from the folder before anything there is touched. The player closes it and retries, or
; cancels (status 1); a silent run cannot ask and ends with status 2.
!macro GAME_CLOSED PREFIX
Function ${PREFIX}GameClosed
  retry:
  IfFileExists "$INSTDIR\dorviks.exe" 0 closed
  ClearErrors
  FileOpen $0 "$INSTDIR\dorviks.exe" a
  IfErrors 0 open
  IfSilent 0 ask
  SetErrorLevel 2
  Quit
  ask:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING}" IDRETRY retry
  SetErrorLevel 1
  Quit
  open:
  FileClose $0
  closed:
FunctionEnd
!macroend
!insertmacro GAME_CLOSED ""
!insertmacro GAME_CLOSED "un."

; Modern UI gives every page the caption " ", which the window's title would end with.
Function Titled
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^SetupCaption)"
FunctionEnd

Function un.Titled
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:$(^UninstallCaption)"
FunctionEnd

; The shortcut goes to every user's Start menu.
Function .onInit
  SetShellVarContext all
  ; A silent run shows no page, so the folder is checked here; it is the one /D= gave.
  IfSilent 0 +2
  Call GameClosed
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "/oname=dorviks.exe" "${GAME}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\dorviks.exe" "" "$INSTDIR\dorviks.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dorviks.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; _?= runs the uninstaller where it is, so that its caller learns how it ended; without it,
  ; the uninstaller starts a copy of itself in the temporary folder and ends at once with status 0.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In kilobytes, as the list of programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; From a copy in the temporary folder: the uninstaller in the folder goes once it has ended (a
; running program cannot delete its own file; half a minute at most is waited for), then the
; folder if nothing else is in it, and the copy itself is marked to go when Windows next starts.
Function un.RemoveFolder
  StrCpy $1 0
  again:
  Delete "$INSTDIR\uninstall.exe"
  IfFileExists "$INSTDIR\uninstall.exe" 0 gone
  IntOp $1 $1 + 1
  IntCmp $1 300 gone
  Sleep 100
  Goto again
  gone:
  RMDir "$INSTDIR"
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
FunctionEnd

Function un.onInit
  SetShellVarContext all
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "${CLEANUP}" $1
  IfErrors check
  Call un.RemoveFolder
  Quit
  check:
  Call un.GameClosed
FunctionEnd

; Only what the installer made goes: a folder the player chose keeps whatever else is in it.
Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\dorviks.exe"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; A copy in the temporary folder, as the uninstaller's own start without _?= makes it: the
  ; uninstaller in the folder has ended or is about to.
  StrCmp "$EXEDIR" "$INSTDIR" +2
  Call un.RemoveFolder
SectionEnd

; Run where it is, the uninstaller leaves the rest to a copy in the temporary folder, started as
; the last thing before it ends (after the player closes the last page).
Function un.onUninstSuccess
  StrCmp "$EXEDIR" "$INSTDIR" 0 done
  GetTempFileName $0
  Delete "$0"
  CreateDirectory "$0"
  CopyFiles /SILENT "$EXEPATH" "$0\uninstall.exe"
  Exec '"$0\uninstall.exe" ${CLEANUP} _?=$INSTDIR'
  done:
FunctionEnd
