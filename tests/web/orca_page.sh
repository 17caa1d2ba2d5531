#!/usr/bin/env bash
# orca_page.sh PAGE WORK-DIR: the page's spin buttons through the real screen reader, by the
# desktop window's table of steps: tests/app/a11y_orca.sh's session (a virtual X display with a
# window manager, a session D-Bus, the AT-SPI bus launched with accessibility on, Orca speaking
# through speech-dispatcher), the page in a headed Chromium window (chromium_page.sh), and the
# table asked by a11y_orca_web.py. Skips (77) with one message where Chromium or Orca is missing,
# except in CI (CI=true), where that fails.
set -euo pipefail
page=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in chromium orca xdotool; do
    command -v "$tool" >/dev/null && continue
    if [ "${CI:-}" = true ]; then
        echo "FAIL: no $tool, which CI installs (scripts/setup.sh test)"
        exit 1
    fi
    echo "SKIP: no $tool (scripts/setup.sh test installs it)"
    exit 77
done
export SURFACE_PAGE=$page SURFACE_PROFILE=$work/profile SURFACE_ORCA_TABLE=$here/a11y_orca_web.py
exec bash "$here/../app/a11y_orca.sh" "$here/chromium_page.sh" "$work"
