#!/usr/bin/env bash
# Prints the Debian archive this machine's apt is set up to use for bookworm's
# main packages, so that the source entries we add follow the same mirror.
set -euo pipefail

# deb822 files: the first URI of a "Types: deb" stanza whose suites name bookworm.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  uri=$(awk 'BEGIN { RS = ""; FS = "\n" }
    {
      deb = 0; suite = 0; uri = ""
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^Types:.*(^|[ \t])deb([ \t]|$)/) deb = 1
        if ($i ~ /^Suites:.*(^|[ \t])bookworm([ \t]|$)/) suite = 1
        if ($i ~ /^URIs:/) { split($i, parts, /[ \t]+/); uri = parts[2] }
      }
      if (deb && suite && uri != "") { print uri; exit }
    }' "$file")
  if [ -n "$uri" ]; then
    echo "${uri%/}"
    exit 0
  fi
done

# One-line format: "deb [options] URI bookworm main ...".
if [ -f /etc/apt/sources.list ]; then
  uri=$(awk '$1 == "deb" { i = 2; if ($i ~ /^\[/) while ($i !~ /\]$/) i++; if ($i ~ /^\[/ || $i ~ /\]$/) i++;
                           if ($(i + 1) == "bookworm") { print $i; exit } }' /etc/apt/sources.list)
  if [ -n "$uri" ]; then
    echo "${uri%/}"
    exit 0
  fi
fi

echo "debian-mirror: no bookworm archive in apt's sources" >&2
exit 1
