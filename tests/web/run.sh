#!/usr/bin/env bash
# The web page's tests: the page built by `make web`, served on localhost,
# in headless Chromium driven by puppeteer-core, against the native programs.
#   run.sh SITE DOLMET DOLMET_FR MAKE_WEB_SHEETS SCREENSHOT
# Exits 77 (skipped), saying why, where something it needs is missing.
set -euo pipefail
site=$(realpath "$1") dolmet=$(realpath "$2") dolmet_fr=$(realpath "$3") make_sheets=$4
screenshot=$(realpath "$5")
here=$(cd "$(dirname "$0")" && pwd)

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ -f "$site/index.html" ] && [ -f "$site/dolmet-web.wasm" ] ||
  skip "no page in $site: \`make web\` builds it (emscripten)"
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[ -n "$chromium" ] || skip "no chromium on PATH (apt-get install chromium), nor CHROMIUM set"
command -v node >/dev/null || skip "no node"
[ -d "$here/node_modules/puppeteer-core" ] ||
  skip "no puppeteer-core: \`npm ci\` in tests/web (PUPPETEER_SKIP_DOWNLOAD=1)"
command -v script >/dev/null || skip "no script (util-linux), which gives the native runs a terminal"
# A page older than its sources would test what is no longer there.
for file in index.html page.js worker.js style.css; do
  if [ "$here/../../web/$file" -nt "$site/$file" ]; then
    echo "the page in $site is older than web/$file: run \`make web\`" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/sheets"
"$make_sheets" "$work/sheets" 20
CHROMIUM=$chromium node "$here/page_test.mjs" "$site" "$dolmet" "$dolmet_fr" "$work/sheets" \
  "$screenshot"
