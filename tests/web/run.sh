#!/usr/bin/env bash
# The browser test: builds the web version (scripts/web.sh), installs playwright-core from npm into
# build/web-test (once) and plays the page in Debian's headless Chromium (tests/web/play.mjs).
# Screenshots and the measured figures (report.json) land in build/web-test.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$(date +%s)
scripts/deps.sh --web-test
scripts/web.sh --build-only
built=$(date +%s)
OUT=build/web-test
mkdir -p "$OUT"
want=$(node -p "require('./tests/web/package.json').dependencies['playwright-core']")
have=$(node -p "try { require('./$OUT/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$want" != "$have" ]; then
  cp tests/web/package.json "$OUT/package.json"
  # No lock file: the one pinned version, nothing else (playwright-core has no dependencies).
  (cd "$OUT" && npm install --no-package-lock --no-audit --no-fund --loglevel=error >/dev/null)
fi
status=0
node tests/web/play.mjs >"$OUT/test.log" 2>&1 || status=$?
cat "$OUT/test.log"
echo "web: build $((built - started)) s, browser test $(($(date +%s) - built)) s"
# The count again, as the closing line.
grep -E '^web: [0-9]+ passed, [0-9]+ failed$' "$OUT/test.log" | tail -1 || echo "web: 0 passed, 1 failed"
exit $status
