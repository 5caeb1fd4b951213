#!/usr/bin/env bash
# A global is static unless another file needs it: an extern is declared only in a header, and every
# global a header shares is used by some file beside the one that defines it (the tests count).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
fail=0
if grep -rnE '^[[:space:]]*extern[[:space:]]+[^"[:space:]]' src --include='*.cpp'; then
  echo "extern in a .cpp file: declare the global in its module's header" >&2
  fail=1
fi
count=0
while IFS=: read -r header line text; do
  # The declared name: the last word before its array bounds, initialiser or semicolon.
  name=$(sed -E 's/\[.*//; s/[=;].*//; s/[[:space:]]+$//; s/.*[^A-Za-z0-9_]//' <<<"$text")
  count=$((count + 1))
  users=$(grep -rlw --include='*.cpp' --include='*.h' -e "$name" src tests tools | { grep -vxF "$header" || true; } | wc -l)
  if [ "$users" -lt 2 ]; then
    echo "$header:$line: $name is used only where it is defined: make it static there" >&2
    fail=1
  fi
done < <(grep -rnE '^[[:space:]]*extern[[:space:]]+[^"[:space:]]' src --include='*.h')
[ $fail -eq 0 ] && echo "externs: $count, each used beyond the file that defines it"
exit $fail
