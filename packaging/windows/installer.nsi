; The Windows installer: the program's folder, a Start menu entry, an
; uninstall entry and the .s1p, .s2p and .vswr file types. For everyone when
; run by an administrator, else for the user alone (/AllUsers, /CurrentUser
; choose); /S installs and uninstalls silently.
;
; makensis -DVERSION=1.0 -DSTAGE=<installed folder> -DOUTFILE=<setup.exe>
;          -DREMOVE=<list of what to remove> installer.nsi
; (scripts/package-windows gives these.)

; A 64-bit installer for the 64-bit program.
Target amd64-unicode
!define NAME "vswr-compare"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
SetCompressor /SOLID lzma
ManifestDPIAware true

!define MUI_ICON "${__FILEDIR__}/vswr-compare.ico"
!define MUI_UNICON "${__FILEDIR__}/vswr-compare.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vswr-compare.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "vswr-compare developers"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; A file type opens with the program; the type's default is taken only when
; no other program has it.
!macro FileType EXTENSION KIND DESCRIPTION
  WriteRegStr SHCTX "Software\Classes\${NAME}.${KIND}" "" "${DESCRIPTION}"
  WriteRegStr SHCTX "Software\Classes\${NAME}.${KIND}\DefaultIcon" "" "$INSTDIR\vswr-compare.exe,0"
  WriteRegStr SHCTX "Software\Classes\${NAME}.${KIND}\shell\open\command" "" '"$INSTDIR\vswr-compare.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\.${EXTENSION}\OpenWithProgids" "${NAME}.${KIND}" ""
  ReadRegStr $0 SHCTX "Software\Classes\.${EXTENSION}" ""
  ${If} $0 == ""
    WriteRegStr SHCTX "Software\Classes\.${EXTENSION}" "" "${NAME}.${KIND}"
  ${EndIf}
!macroend

!macro UnFileType EXTENSION KIND
  DeleteRegValue SHCTX "Software\Classes\.${EXTENSION}\OpenWithProgids" "${NAME}.${KIND}"
  ReadRegStr $0 SHCTX "Software\Classes\.${EXTENSION}" ""
  ${If} $0 == "${NAME}.${KIND}"
    DeleteRegValue SHCTX "Software\Classes\.${EXTENSION}" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXTENSION}\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.${EXTENSION}"
  DeleteRegKey SHCTX "Software\Classes\${NAME}.${KIND}"
!macroend

Section
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\vswr-compare.exe"

  !insertmacro FileType s1p s1p "Touchstone one-port measurement"
  !insertmacro FileType s2p s2p "Touchstone two-port measurement"
  !insertmacro FileType vswr session "vswr-compare session"
  ; Explorer shows the new types at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "vswr-compare developers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vswr-compare.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  ; Only what was installed: the folder may hold the user's own files.
  !include "${REMOVE}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${NAME}.lnk"

  !insertmacro UnFileType s1p s1p
  !insertmacro UnFileType s2p s2p
  !insertmacro UnFileType vswr session
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
