#!/bin/sh
# dorviks.exe is one file: every DLL it imports ships with Windows itself.
# Usage: check_imports.sh OBJDUMP DORVIKS.EXE
set -eu
objdump=$1
exe=$2
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$dlls" ] || { echo "FAIL: no imports read from $exe" >&2; exit 1; }
status=0
for dll in $dlls; do
  case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | msvcrt.dll | advapi32.dll | shell32.dll | \
      ole32.dll | oleaut32.dll | uxtheme.dll | shcore.dll | ntdll.dll | api-ms-win-*.dll) ;;
    *) echo "FAIL: $exe imports $dll, which Windows does not ship" >&2; status=1 ;;
  esac
done
exit $status
