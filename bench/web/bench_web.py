#!/usr/bin/python3
"""bench_web.py BUILD-DIR: the page's three figures, side by side in one run, each against its
yardstick, with its goal:

  redraw   a 50 x 50 redraw of the designed field in the page's WebAssembly build, in headless
           Chromium, against the native build of the same code with the same flags (goal: at
           most 1.5 times);
  start    opening the page to its exact first picture on the canvas, against a bare page that
           only puts a ready 358 x 313 picture on a canvas (goal: at most 1.3 times), the median
           of fresh loads of each, taken in turn;
  size     surface-plot.html, everything inlined (goal: at most 300 KB).

Exits with 1 when a goal is missed. Timings depend on the machine; no test asserts them."""

import base64
import os
import statistics
import subprocess
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))
import cdp  # noqa: E402

LOADS = 15
FIRST_PICTURE = "surface-plot first picture"
GOALS = {"redraw": 1.5, "start": 1.3}
SIZE_GOAL = 300 * 1024

# The yardstick of the start: a canvas of the field's size that gets a picture ready in the page
# (the PNG of the same start picture, decoded by the browser), marked as the page marks its own.
BARE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><link rel="icon" href="data:,"><title>bare</title></head>
<body style="margin:0"><canvas id="c" width="358" height="313"></canvas>
<script>
const image = new Image();
image.onload = () => {
  document.getElementById("c").getContext("2d").drawImage(image, 0, 0);
  performance.mark("%s");
};
image.src = "data:image/png;base64,%s";
</script></body></html>
"""


def file_url(path):
    return "file://" + urllib.parse.quote(os.path.abspath(path))


def wasm_redraw(browser, page):
    browser.events.clear()
    browser.call("Page.navigate", url=file_url(page))
    for _ in range(600):
        browser.pump(0.1)
        for event in browser.events:
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(a.get("value")) for a in event["params"]["args"])
                if text.startswith("redraw-50x50 "):
                    return float(text.split()[1])
    raise RuntimeError("the WebAssembly timing printed nothing")


def native_redraw(program):
    out = subprocess.run([program], capture_output=True, text=True, check=True).stdout
    return float(out.split()[1])


def first_picture_ms(browser, url):
    browser.call("Page.navigate", url=url)
    browser.wait_for("performance.getEntriesByName('%s').length > 0" % FIRST_PICTURE)
    return browser.evaluate("performance.getEntriesByName('%s')[0].startTime" % FIRST_PICTURE)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    page = os.path.join(build, "surface-plot.html")
    render = os.path.join(build, "tools", "surface-render")
    native = os.path.join(build, "bench", "web", "surface-web-redraw")
    wasm = os.path.join(build, "web", "wasm", "bench", "web", "surface-web-redraw.html")
    cdp.require_chromium()

    rows = []
    with cdp.Browser() as browser:
        wasm_us = wasm_redraw(browser, wasm)
        native_us = native_redraw(native)
        rows.append(("redraw", "50x50 redraw, WebAssembly / native", wasm_us, native_us, "us"))

        start_png = subprocess.run([render, "--png", "-"], capture_output=True,
                                   check=True).stdout
        folder = tempfile.mkdtemp(prefix="surface-bench-")
        bare = os.path.join(folder, "bare.html")
        with open(bare, "w") as f:
            f.write(BARE_PAGE % (FIRST_PICTURE, base64.b64encode(start_png).decode()))
        ours, theirs = [], []
        for _ in range(LOADS):
            ours.append(first_picture_ms(browser, file_url(page)))
            theirs.append(first_picture_ms(browser, file_url(bare)))
        os.remove(bare)
        os.rmdir(folder)
        rows.append(("start", "open to first picture, page / bare page",
                     statistics.median(ours), statistics.median(theirs), "ms"))

    missed = False
    print("%-42s %12s %12s %7s %6s" % ("figure", "this", "yardstick", "ratio", "goal"))
    for key, label, this, yardstick, unit in rows:
        ratio = this / yardstick
        ok = ratio <= GOALS[key]
        missed |= not ok
        print("%-42s %9.3f %s %9.3f %s %7.2f %6s %s" % (label, this, unit, yardstick, unit, ratio,
                                                       "<=%.1f" % GOALS[key],
                                                       "ok" if ok else "MISSED"))
    size = os.path.getsize(page)
    ok = size <= SIZE_GOAL
    missed |= not ok
    print("%-42s %9.1f KB %12s %7s %6s %s" % ("surface-plot.html", size / 1024, "", "",
                                              "<=300", "ok" if ok else "MISSED"))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
