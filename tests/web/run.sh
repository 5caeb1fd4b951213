#!/usr/bin/env bash
# Runs the browser tests against build-web/ (tools/web/build.sh makes it) in the system's Chromium:
# the title and a few real key presses; with --stage also a whole practice stage played to victory (~1 min).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
tests=(page.test.js)
[ "${1:-}" = "--stage" ] && tests+=(stage.test.js)
[ -f ../../build-web/page/index.html ] || { echo "no build-web/page/index.html: run tools/web/build.sh first" >&2; exit 1; }
# puppeteer-core drives the system's Chromium; it downloads no browser of its own.
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund --loglevel=error
node --test "${tests[@]}"
