; The Windows installer of Tremvik: Tremvik.exe under Program Files, a
; shortcut in the Start menu, and an uninstaller that Windows lists under
; "Apps" (Programs and Features on Windows 7). One 32-bit installer serves
; every Windows from 7 on, 32- or 64-bit, with the 32-bit program, so users
; need not know which Windows they have.
;
; The build passes, with -D:
;   VERSION          the version as shown, e.g. 1.00
;   VERSION_NUMBERS  the same as four numbers, e.g. 1.0.0.0
;   PUBLISHER        who publishes it: its developers, as no company does
;   DESCRIPTION      what the Start-menu shortcut says of the program: its
;                    tooltip, and the words Windows search matches besides
;                    the name; the desktop entry's generic name
;   PROGRAM          the built Tremvik.exe
;   ICON             the application icon (.ico)
;   OUTFILE          the installer to write

Unicode true
SetCompressor /SOLID lzma
; Program Files, the Start menu of all users and HKLM need an administrator.
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tremvik"
; Shown while Tremvik.exe of this installation runs and cannot be replaced
; or removed.
!define RUNNING_TEXT "Tremvik 正在运行。请先关闭 Tremvik，然后单击“重试”；单击“取消”则不做任何更改。"

Name "Tremvik"
; The line above the buttons names the product, not the tool that made it.
BrandingText "Tremvik ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Tremvik"
; Installing again, a newer version say, goes where the first install went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

; As in the program's own version block, LegalCopyright is left out; NSIS
; would otherwise warn of the missing key.
!pragma warning disable 9100
VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=2052 "ProductName" "Tremvik"
VIAddVersionKey /LANG=2052 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=2052 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=2052 "FileDescription" "Tremvik 安装程序"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The finish page offers no "运行 Tremvik": the installer runs as an
; administrator, and so would the program it started. Starting it as the
; user who is logged in needs a plug-in or the undocumented hand-over to
; Explorer, which still starts it elevated where Explorer is not the shell
; or opens folders in a process of their own. The shortcut is in the Start
; menu.
;
; Modern UI gives every page the subcaption " ", which Windows shows after
; the caption: each page puts the caption back alone, so that no title ends
; in a space. The page NSIS shows when the files are done takes the same
; subcaption and calls no function: each of the two ends on a finish page
; instead, which Modern UI moves on to at once, and a cancelled one quits
; (WaitForProgramClosed) rather than stay on it.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW ShowTitle
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.ShowTitle
!insertmacro MUI_UNPAGE_FINISH
; The window of the program is Chinese; so are the installer's pages.
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetShellVarContext all
FunctionEnd

!macro SHOW_TITLE PREFIX CAPTION
  Function ${PREFIX}ShowTitle
    SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:${CAPTION}"
  FunctionEnd
!macroend
!insertmacro SHOW_TITLE "" "$(^SetupCaption)"
!insertmacro SHOW_TITLE "un." "$(^UninstallCaption)"

; Returns while Tremvik.exe of this installation does not run; while it runs,
; asks the user to close it, and on 取消 (at once when silent) ends with
; status 2 before anything has been changed. Windows keeps the file of a
; running program from being opened for writing, whoever runs it and in
; whichever session, so this finds exactly the copy that would be replaced
; or removed, and no other; opening it changes nothing in it.
!macro WAIT_FOR_PROGRAM_CLOSED PREFIX
  Function ${PREFIX}WaitForProgramClosed
    Push $0
    retry:
    IfFileExists "$INSTDIR\Tremvik.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\Tremvik.exe" a
    IfErrors running
    FileClose $0
    Goto closed
    running:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING_TEXT}" /SD IDCANCEL IDRETRY retry
    Pop $0
    !if "${PREFIX}" == "un."
      ; NSIS's copy of the uninstaller: its folder goes when Windows restarts,
      ; as after an uninstall.
      StrCmp $EXEDIR $INSTDIR +2
      RMDir /REBOOTOK "$EXEDIR"
    !endif
    SetErrorLevel 2
    Quit
    closed:
    Pop $0
  FunctionEnd
!macroend
!insertmacro WAIT_FOR_PROGRAM_CLOSED ""
!insertmacro WAIT_FOR_PROGRAM_CLOSED "un."

Section
  ; A running program cannot be replaced: the installation stops before it
  ; has touched anything.
  Call WaitForProgramClosed

  ; The outermost folder that this installation creates for $INSTDIR (C:\Apps
  ; for C:\Apps\Tremvik, where neither was), which the uninstaller removes
  ; again once it is empty; none when $INSTDIR is there already.
  StrCpy $0 "$INSTDIR"
  StrCpy $1 ""
  find_created:
  IfFileExists "$0\*.*" found_created
  StrCpy $1 "$0"
  ${GetParent} "$0" $0
  StrCmp $0 "" found_created find_created
  found_created:

  SetOutPath "$INSTDIR"
  File "/oname=Tremvik.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  ; Straight in Programs, not in a folder of its own: one shortcut needs none.
  CreateShortcut "$SMPROGRAMS\Tremvik.lnk" "$INSTDIR\Tremvik.exe" "" "$INSTDIR\Tremvik.exe" 0 \
    SW_SHOWNORMAL "" "${DESCRIPTION}"

  ; Only folders above $INSTDIR need remembering: $INSTDIR goes anyway. An
  ; installation over an earlier one keeps what that one created.
  ReadRegStr $2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $1 "" 0 +2
  StrCpy $1 "$INSTDIR"
  StrCmp $1 "$INSTDIR" 0 created_above
  StrCmp $2 "$INSTDIR" created_done
  DeleteRegValue HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  Goto created_done
  created_above:
  WriteRegStr HKLM "${UNINSTALL_KEY}" "CreatedFolder" "$1"
  created_done:

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tremvik"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tremvik.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  ; "Apps" starts the uninstaller as it is: it goes on from a copy of itself
  ; in the temporary folder, and so can remove itself and its folder. The
  ; quiet form, for scripts, runs where it is (_?=, last and unquoted), so
  ; that whoever started it can wait for its end and read its status; it
  ; leaves its own removal to a copy of itself (see the end of the
  ; uninstaller).
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller's own file and the folders it leaves empty. Windows lets
; no program delete its own file while it runs, nor move it while NSIS holds
; it open, so this runs in a copy of the uninstaller in the temporary folder:
; NSIS's own, which the uninstall string starts, or the one the quiet
; uninstall leaves behind (/FINISH). The process that started the copy may
; still be ending, so its file is waited for a while; where it never goes, it
; goes when Windows restarts, and so do the folders. $1 is the outermost
; folder that the installation made: $INSTDIR, one above it, or empty.
Function un.RemoveUninstallerAndFolders
  StrCpy $0 0
  remove_uninstaller:
  ClearErrors
  Delete "$INSTDIR\Uninstall.exe"
  IfErrors 0 uninstaller_removed
  IntOp $0 $0 + 1
  IntCmp $0 100 uninstaller_stays
  Sleep 100
  Goto remove_uninstaller
  uninstaller_stays:
  Delete /REBOOTOK "$INSTDIR\Uninstall.exe"
  uninstaller_removed:

  ; Only when empty: whatever else someone put there stays; and so up to the
  ; outermost folder the installation created, if that is above $INSTDIR.
  RMDir /REBOOTOK "$INSTDIR"
  StrCmp $1 "" parents_done
  StrLen $2 "$1"
  StrCpy $3 "$INSTDIR" $2
  StrCmp $3 "$1" 0 parents_done
  StrCpy $3 "$INSTDIR" 1 $2
  StrCmp $3 "\" 0 parents_done
  StrCpy $0 "$INSTDIR"
  remove_parent:
  ${GetParent} "$0" $0
  StrLen $3 "$0"
  IntCmp $3 $2 0 parents_done
  RMDir /REBOOTOK "$0"
  Goto remove_parent
  parents_done:
FunctionEnd

Function un.onInit
  SetShellVarContext all
  ; The copy the quiet uninstall left: it removes what that could not, and
  ; then itself when Windows restarts, as NSIS's own copy does.
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/FINISH=" $1
  IfErrors uninstall
  SetSilent silent
  Call un.RemoveUninstallerAndFolders
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
  Quit
  uninstall:
FunctionEnd

Section "Uninstall"
  ; The program goes first, and until it has gone nothing else does: a
  ; program that runs keeps its shortcut and its entry under "Apps", from
  ; where it can be uninstalled once it has been closed.
  remove_program:
  Call un.WaitForProgramClosed
  ClearErrors
  Delete "$INSTDIR\Tremvik.exe"
  IfErrors 0 program_removed
  IfFileExists "$INSTDIR\Tremvik.exe" remove_program
  program_removed:

  Delete "$SMPROGRAMS\Tremvik.lnk"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"

  ; Started where it is (_?=), the uninstaller cannot remove its own file:
  ; a copy of it in a folder of its own among the temporary files does, once
  ; this one has ended. Whoever waits for this process finds Tremvik gone
  ; when it ends, and its folder a moment later.
  StrCmp $EXEDIR $INSTDIR 0 from_a_copy
  GetTempFileName $0
  Delete "$0"
  CreateDirectory "$0"
  ClearErrors
  CopyFiles /SILENT "$EXEPATH" "$0\Uninstall.exe"
  IfErrors no_copy
  ; It is told the outermost folder to remove, $INSTDIR where that is all.
  StrCmp $1 "" 0 +2
  StrCpy $1 "$INSTDIR"
  Exec '"$0\Uninstall.exe" /FINISH="$1" _?=$INSTDIR'
  IfErrors 0 uninstalled
  Delete "$0\Uninstall.exe"
  no_copy:
  RMDir "$0"
  Delete /REBOOTOK "$INSTDIR\Uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  Goto uninstalled

  ; NSIS's copy: its folder (~nsu*.tmp) goes when Windows restarts.
  from_a_copy:
  Call un.RemoveUninstallerAndFolders
  RMDir /REBOOTOK "$EXEDIR"
  uninstalled:
SectionEnd
