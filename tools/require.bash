# require_programs <program...>: ends the calling script at once, naming every
# program it needs that this machine lacks, so that a check never runs on
# without a tool and fails later with no word. A name with a slash is a path.
# Sourced, not run.
require_programs() {
  local p missing=0
  for p in "$@"; do
    if ! command -v "$p" >/dev/null 2>&1; then
      echo "MISSING: $p is not installed on this machine; tools/setup.sh installs it" >&2
      missing=1
    fi
  done
  [ "$missing" -eq 0 ] || exit 1
}
