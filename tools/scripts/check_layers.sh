#!/usr/bin/env bash
# Every include in src/ points down the layers listed in src/README.md (or stays in its own folder).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
mapfile -t layers < <(awk '/^Layers, from the top:/ {on = 1; next} on && /^    [a-z_]+ / {print $1; next} on {exit}' src/README.md)
[ "${#layers[@]}" -gt 1 ] || { echo "check_layers: no layer list found in src/README.md" >&2; exit 2; }
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done  # 0 is the top

fail=0
for dir in src/*/; do
  name=$(basename "$dir")
  if [ -z "${rank[$name]+x}" ]; then
    echo "src/$name/ is in no layer of src/README.md" >&2
    fail=1
  fi
done
while IFS=: read -r file line text; do
  from=${file#src/}
  from=${from%%/*}
  to=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"/]+)\/.*/\1/' <<<"$text")
  [ "$to" != "$text" ] || continue  # an include without a folder: a sibling file
  [ -n "${rank[$from]+x}" ] || continue  # reported above
  if [ -z "${rank[$to]+x}" ]; then
    echo "$file:$line: includes from $to/, which is no folder of src/" >&2
    fail=1
  elif [ "${rank[$to]}" -lt "${rank[$from]}" ]; then
    echo "$file:$line: $from/ includes $to/, a higher layer" >&2
    fail=1
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src --include='*.cpp' --include='*.h')
[ $fail -eq 0 ] && echo "layers: every include points down"
exit $fail
