#!/usr/bin/env bash
# Who the built program says it is, read back from velmora.exe with wrestool:
# the version information from the project's one version, and the application
# manifest (Windows 7 to 11, DPI-unaware, Common Controls 6, no elevation).
# Usage: exe_resources.sh <velmora.exe> <project version>
set -euo pipefail
exe=$(realpath "$1")
version=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../lib.bash"
require_programs wrestool file
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "resources of $(basename "$exe"):"
wrestool -l "$exe" | grep -v "type=10 " | sed 's/^/    /'
# wrestool names the types: 16 version, 24 manifest (unnamed ones by number).
wrestool -l "$exe" | grep -q -- '--type=16 --name=1 ' || fail "no version information"
wrestool -l "$exe" | grep -q -- '--type=24 --name=1 ' || fail "no application manifest"

# ---------------------------------------------------------------- version information
wrestool -x --raw -t 16 -n 1 "$exe" >"$work/version.bin"
# The strings in their order: each name followed by its value.
mapfile -t strings < <(strings -el -n 1 "$work/version.bin")
value_of() {
  local i
  for ((i = 0; i + 1 < ${#strings[@]}; i++)); do
    [ "${strings[i]}" = "$1" ] && { echo "${strings[i + 1]}"; return; }
  done
}
for pair in "FileDescription=Velmora" "ProductName=Velmora" "CompanyName=The Velmora developers" \
  "LegalCopyright=Copyright 2026 The Velmora developers" "OriginalFilename=velmora.exe" \
  "FileVersion=$version" "ProductVersion=$version"; do
  name=${pair%%=*}
  got=$(value_of "$name")
  echo "$name: $got"
  [ "$got" = "${pair#*=}" ] || fail "$name is \"$got\", expected \"${pair#*=}\""
done
# The numbers Explorer shows beside the strings: VS_FIXEDFILEINFO after its signature.
fixed=$(od -An -tx1 -v "$work/version.bin" | tr -d ' \n' | grep -o 'bd04effe.*' | cut -c 17-48)
IFS=. read -r major minor patch <<<"$version"
le16() { printf '%02x%02x' $(($1 & 255)) $(($1 >> 8)); }
want="$(le16 "$minor")$(le16 "$major")0000$(le16 "$patch")"
[ "${fixed:0:16}" = "$want" ] && [ "${fixed:16:16}" = "$want" ] ||
  fail "the numeric file and product versions ($fixed) are not $version.0"
echo "numeric file and product version: $version.0"

# ---------------------------------------------------------------- manifest
wrestool -x --raw -t 24 -n 1 "$exe" >"$work/manifest.xml"
xml=$(tr -d '\r' <"$work/manifest.xml")
# expect <what> <pattern>: the manifest holds the pattern.
expect() {
  grep -qE "$2" <<<"$xml" || fail "the manifest has no $1"
  echo "manifest: $1"
}
expect "Windows 7" 'supportedOS Id="\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\}"'
expect "Windows 8" 'supportedOS Id="\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\}"'
expect "Windows 8.1" 'supportedOS Id="\{1f676c76-80e1-4239-95bb-83d0f6d0da78\}"'
expect "Windows 10 and 11" 'supportedOS Id="\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\}"'
expect "DPI-unaware setting (dpiAware)" '<dpiAware[^>]*>false</dpiAware>'
expect "DPI-unaware setting (dpiAwareness)" '<dpiAwareness[^>]*>unaware</dpiAwareness>'
expect "Common Controls 6" 'name="Microsoft.Windows.Common-Controls" version="6\.0\.0\.0"'
expect "run without elevation" 'requestedExecutionLevel level="asInvoker"'
expect "assembly version $version.0" "assemblyIdentity type=\"win32\" name=\"Velmora.Velmora\" version=\"$version\\.0\""
