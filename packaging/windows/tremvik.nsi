; The Windows installer of Tremvik: Tremvik.exe under Program Files, a
; shortcut in the Start menu, and an uninstaller that Windows lists under
; "Apps" (Programs and Features on Windows 7). One 32-bit installer serves
; every Windows from 7 on, 32- or 64-bit, with the 32-bit program, so users
; need not know which Windows they have.
;
; The build passes, with -D:
;   VERSION          the version as shown, e.g. 1.00
;   VERSION_NUMBERS  the same as four numbers, e.g. 1.0.0.0
;   PROGRAM          the built Tremvik.exe
;   ICON             the application icon (.ico)
;   OUTFILE          the installer to write
; There is no organisation behind Tremvik, so no publisher, company or
; copyright holder is named anywhere.

Unicode true
SetCompressor /SOLID lzma
; Program Files, the Start menu of all users and HKLM need an administrator.
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tremvik"

Name "Tremvik"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Tremvik"
; Installing again, a newer version say, goes where the first install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

; As in the program's own version block, LegalCopyright is left out with the
; organisation; NSIS would otherwise warn of the missing key.
!pragma warning disable 9100
VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=2052 "ProductName" "Tremvik"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "Tremvik 安装程序"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Tremvik.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The window of the program is Chinese; so are the installer's pages.
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "/oname=Tremvik.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Straight in Programs, not in a folder of its own: one shortcut needs none.
  CreateShortcut "$SMPROGRAMS\Tremvik.lnk" "$INSTDIR\Tremvik.exe" "" "$INSTDIR\Tremvik.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tremvik"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tremvik.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tremvik.lnk"
  Delete "$INSTDIR\Tremvik.exe"
  Delete "$INSTDIR\Uninstall.exe"
  ; Only when empty: whatever else someone put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
