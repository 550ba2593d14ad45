#!/usr/bin/env bash
# Makes the Windows installer and the portable .zip from a deployed folder (tamberclips.exe
# with every DLL and plugin beside it):
#   OUT/TamberClips-VERSION-setup.exe   NSIS, per-user, see installer.nsi
#   OUT/TamberClips-VERSION-portable.zip  the folder as "Tamber Clips/", with an empty
#                                         ClipZarn.ini, so that the copy keeps its settings
#                                         and store beside itself
# usage: make-installer.sh DEPLOYED_FOLDER OUT_FOLDER [VERSION]
# VERSION defaults to the project's version in CMakeLists.txt. Needs makensis (Debian's
# nsis) and zip; scripts/build-windows.sh installs them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 2 ] || { sed -n '2,11p' "$0" >&2; exit 2; }
deployed=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
version=${3:-$(sed -n 's/^project(TamberClips VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")}
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "make-installer: no version x.y.z: '$version'" >&2; exit 2; }
[ -f "$deployed/tamberclips.exe" ] || { echo "make-installer: no tamberclips.exe in $deployed" >&2; exit 1; }
for tool in makensis zip; do
    command -v "$tool" >/dev/null || { echo "make-installer: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NSIS names every file it installs, so the uninstaller removes exactly those, and folders
# only when they are empty. A quote or a dollar sign would end or expand a name in NSIS.
if (cd "$deployed" && find . -name '*["$`]*' | grep -q .); then
    echo "make-installer: a name in $deployed holds a quote or a dollar sign" >&2
    exit 1
fi
instdir() { [ -z "$1" ] && printf '$INSTDIR' || printf '$INSTDIR\\%s' "$(printf '%s' "$1" | tr / '\\')"; }
while IFS= read -r -d '' folder; do
    printf 'SetOutPath "%s"\n' "$(instdir "$folder")"
    while IFS= read -r -d '' file; do
        printf 'File "%s"\n' "$deployed/$file"
    done < <(cd "$deployed" && find "./$folder" -mindepth 1 -maxdepth 1 -type f -printf '%P\0' | sort -z \
             | sed -z "s|^|${folder:+$folder/}|")
done < <(cd "$deployed" && find . -type d -printf '%P\0' | sort -z) >"$work/install-files.nsh"
{
    while IFS= read -r -d '' file; do
        printf 'Delete "%s"\n' "$(instdir "$file")"
    done < <(cd "$deployed" && find . -type f -printf '%P\0' | sort -z)
    # Deepest first, so that a folder is empty when its turn comes.
    while IFS= read -r -d '' folder; do
        printf 'RMDir "%s"\n' "$(instdir "$folder")"
    done < <(cd "$deployed" && find . -mindepth 1 -type d -printf '%P\0' | sort -rz)
} >"$work/uninstall-files.nsh"

setup="$out/TamberClips-$version-setup.exe"
makensis -V2 -NOCD -DVERSION="$version" -DOUTFILE="$setup" -DFILES_DIR="$work" "$here/installer.nsi"

# The portable copy: one folder, as the user unpacks it.
portable="$out/TamberClips-$version-portable.zip"
mkdir "$work/zip"
cp -a "$deployed" "$work/zip/Tamber Clips"
: >"$work/zip/Tamber Clips/ClipZarn.ini"
rm -f "$portable"
(cd "$work/zip" && zip -qr -X "$portable" "Tamber Clips")
echo "$setup"
echo "$portable"
