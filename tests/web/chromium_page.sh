#!/usr/bin/env bash
# The page (SURFACE_PAGE) in a headed Chromium window of its own, as a user opens it: an app
# window, whose title is the page's, with its accessibility tree on the desktop's accessibility
# bus. A fresh profile in SURFACE_PROFILE. The process is Chromium itself (exec), for the caller
# to stop by its PID.
set -euo pipefail
profile=${SURFACE_PROFILE:?} page=${SURFACE_PAGE:?}
rm -rf "$profile" && mkdir -p "$profile/Default"
# The page is in Russian: a browser of another language would offer to translate it, in a bar
# that a screen reader reads before the page.
printf '{"translate": {"enabled": false}}\n' >"$profile/Default/Preferences"
args=(--user-data-dir="$profile" --no-first-run --no-default-browser-check
    --disable-background-networking --disable-component-update --disable-sync --disable-gpu
    --disable-features=Translate --force-renderer-accessibility --window-size=366,426
    --app="file://$page")
# Chromium refuses to run as root inside its sandbox.
[ "$(id -u)" != 0 ] || args+=(--no-sandbox)
exec chromium "${args[@]}"
