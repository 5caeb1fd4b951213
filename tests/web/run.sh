#!/usr/bin/env bash
# Runs the browser tests against build-web/page/ (tools/web/build.sh makes it) in the system's Chromium:
# the title, a few real key presses, the page when things go wrong (two tabs, packs blocked, storage refused,
# offline, starts that fail), an own word list chosen, played and exported, the page under an AZERTY
# keyboard (in a window on an X server of its own);
# with --stage also a whole practice stage played to victory (~1 min).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
tests=(page.test.js recover.test.js words.test.js)
# The keyboard-layout test needs an X server of its own and real key presses through it.
if command -v Xvfb >/dev/null && command -v setxkbmap >/dev/null && /usr/bin/python3 -c 'import Xlib' 2>/dev/null; then
  tests+=(layout.test.js)
else
  echo "SKIPPED: layout.test.js needs Xvfb, setxkbmap and python3-xlib (install_deps.sh check)" >&2
fi
[ "${1:-}" = "--stage" ] && tests+=(stage.test.js)
[ -f ../../build-web/page/index.html ] || { echo "no build-web/page/index.html: run tools/web/build.sh first" >&2; exit 1; }
# puppeteer-core drives the system's Chromium; it downloads no browser of its own.
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test "${tests[@]}"
