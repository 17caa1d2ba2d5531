#!/usr/bin/python3
"""page_test.py CASE --page surface-plot.html --render surface-render: one case of the page in a
real headless Chromium, driven with real input that the browser dispatches (mouse, touch and keys
through the DevTools protocol, never calls into the page's functions), its field's pixels read
from screenshots and compared with surface-render's PNG of the same state. Every case also fails
on any error, warning or uncaught exception in the page's console that it does not expect.

Exit 0 passed, 1 failed, 77 skipped (no browser; never in CI)."""

import argparse
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png  # noqa: E402

FIELD_HEIGHT = 313
DESIGNED = (358, 399)
# The spin controls' boxes in the page (left, top, width, height) and their arrows' width.
SPINS = {"SpinEdit1": (266, 324, 39, 26), "SpinEdit2": (266, 355, 39, 26)}
ARROW_WIDTH = 15
LABELS = {"SpinEdit1": "Количество точек по оси Х=", "SpinEdit2": "Количество точек по оси Y="}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """What every case shares: the page, surface-render, and a browser of a given viewport."""

    def __init__(self, page, render):
        self.page = os.path.abspath(page)
        self.render = render
        self.url = "file://" + urllib.parse.quote(self.page)
        self.defaults = self._default_handles()

    def _default_handles(self):
        text = subprocess.run([self.render, "--help"], capture_output=True, text=True,
                              check=True).stdout
        numbers = re.search(r"axis ends \(([-0-9,]+)\)", text).group(1).split(",")
        return [(int(numbers[i]), int(numbers[i + 1])) for i in range(0, 8, 2)]

    def picture(self, *args):
        """surface-render's PNG of a state, read."""
        done = subprocess.run([self.render, "--png", "-", *args], capture_output=True, check=True)
        return png.read(done.stdout)

    def browser(self, width=DESIGNED[0], height=DESIGNED[1], scale=1):
        return cdp.Browser(width, height, scale)

    @staticmethod
    def handles_arg(handles):
        return ",".join("%d,%d" % point for point in handles)


def field_equals(browser, expected, what, left=0, top=0):
    shot = browser.screenshot(left, top, expected.width, expected.height)
    difference = shot.first_difference(expected)
    check(difference is None, "%s: the field differs from surface-render's: %s" % (what,
                                                                                  difference))


def clean_console(browser, expected=()):
    problems = browser.console_problems()
    check(list(problems) == list(expected), "the console reported %s, expected %s" % (
        problems or "nothing", list(expected) or "nothing"))


def value_of(browser, spin):
    return browser.evaluate("document.getElementById('%s').getAttribute('aria-valuenow')" % spin)


def fragment(browser):
    return browser.evaluate("location.hash")


def cursor(browser):
    return browser.evaluate("getComputedStyle(document.documentElement).cursor")


def arrow_point(spin, arrow):
    left, top, width, height = SPINS[spin]
    x = left + width - ARROW_WIDTH // 2
    return (x, top + height // 4) if arrow == "up" else (x, top + height - height // 4)


def click(browser, x, y, button="left"):
    mask = {"left": 1, "right": 2, "middle": 4}[button]
    browser.mouse("mouseMoved", x, y)
    browser.mouse("mousePressed", x, y, button, mask)
    browser.mouse("mouseReleased", x, y, button, 0)


# ---- the cases --------------------------------------------------------------------------------

def case_start_picture(run):
    """The designed viewport: the caption, the start picture exactly, the focus in SpinEdit1."""
    with run.browser() as b:
        b.open(run.url)
        check(b.evaluate("document.title") == "Построение поверхности", "title")
        field_equals(b, run.picture(), "start")
        check(b.evaluate("document.activeElement.id") == "SpinEdit1", "focus at start")
        check(fragment(b) == "", "the start writes no fragment")
        for spin in SPINS:
            check(value_of(b, spin) == "20", "%s starts at 20" % spin)
            box = b.evaluate("(r => [r.left, r.top, r.width, r.height])(document.getElementById("
                             "'%s').getBoundingClientRect())" % spin)
            check(tuple(box) == SPINS[spin], "%s's box is %s" % (spin, box))
        clean_console(b)


def case_mouse_drag(run):
    """A left drag of the Z axis end: the hand over it, nothing drawn while held, the picture of
    the new handles at the release, and the view in the address."""
    z = run.defaults[3]
    target = (250, 150)
    with run.browser() as b:
        b.open(run.url)
        b.mouse("mouseMoved", z[0] + 30, z[1] + 30)
        check(cursor(b) == "default", "the arrow away from the handles")
        b.mouse("mouseMoved", z[0] + 4, z[1] + 2)
        check(cursor(b) == "pointer", "the hand over a handle")
        b.mouse("mousePressed", z[0] + 4, z[1] + 2, "left", 1)
        b.mouse("mouseMoved", *target, "left", 1)
        field_equals(b, run.picture(), "while held")
        b.mouse("mouseReleased", *target, "left", 0)
        moved = run.defaults[:3] + [target]
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "after the release")
        check(fragment(b) == "#grid=20x20&handles=" + run.handles_arg(moved),
              "the address after the drag: %s" % fragment(b))
        # Released below the field, over the labels: the handle goes there all the same.
        b.mouse("mouseMoved", *target)
        b.mouse("mousePressed", *target, "left", 1)
        b.mouse("mouseMoved", 200, 340, "left", 1)
        b.mouse("mouseReleased", 200, 340, "left", 0)
        moved = run.defaults[:3] + [(200, 340)]
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "released outside")
        clean_console(b)


def case_right_button(run):
    """The right button picks and drags like the left, and opens no context menu over the field;
    released off the field it holds nothing, and nothing moves."""
    origin = run.defaults[0]
    with run.browser() as b:
        b.open(run.url)
        b.evaluate("window.menus = []; window.addEventListener('contextmenu', "
                   "e => menus.push(e.defaultPrevented))")
        b.mouse("mouseMoved", *origin)
        b.mouse("mousePressed", *origin, "right", 2)
        b.mouse("mouseMoved", 150, 100, "right", 2)
        b.mouse("mouseReleased", 150, 100, "right", 0)
        moved = [(150, 100)] + run.defaults[1:]
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "right drag")
        check(b.evaluate("menus.every(prevented => prevented)"),
              "a context menu was let open over the field")
        b.mouse("mouseMoved", 150, 100)
        b.mouse("mousePressed", 150, 100, "right", 2)
        b.mouse("mouseMoved", 150, 350, "right", 2)
        b.mouse("mouseReleased", 150, 350, "right", 0)
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "right release off")
        # A right press whose release the page never sees (it went beyond the page): a movement
        # over the field without the button is no release there, and moves nothing.
        b.mouse("mouseMoved", 150, 100)
        b.mouse("mousePressed", 150, 100, "right", 2)
        b.mouse("mouseMoved", 250, 250, "none", 0)
        b.mouse("mouseMoved", 240, 240, "none", 0)
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "an unseen release")
        clean_console(b)


def case_touch(run):
    """A fingertip just outside a circle takes that handle where the mouse takes none, and drags
    it as the mouse would; the page does not scroll."""
    y_end = run.defaults[2]
    near = (y_end[0] - 9, y_end[1] + 6)
    with run.browser() as b:
        b.open(run.url)
        click(b, *near)
        field_equals(b, run.picture(), "the mouse picks nothing there")
        b.touch("touchStart", [near])
        b.touch("touchMove", [(260, 120)])
        field_equals(b, run.picture(), "nothing moves while the finger is down")
        b.touch("touchMove", [(240, 110)])
        b.touch("touchEnd", [])
        moved = run.defaults[:2] + [(240, 110)] + run.defaults[3:]
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "after the touch")
        check(b.evaluate("[scrollX, scrollY].join()") == "0,0", "the page scrolled")
        clean_console(b)


def case_pen(run):
    """A pen drags as the mouse does, and keeps the circle's exact reach: just outside it, it
    takes nothing."""
    x_end = run.defaults[1]
    with run.browser() as b:
        b.open(run.url)
        outside = (x_end[0] + 5, x_end[1])
        b.mouse("mouseMoved", *outside, device="pen")
        b.mouse("mousePressed", *outside, "left", 1, device="pen")
        b.mouse("mouseMoved", 60, 250, "left", 1, device="pen")
        b.mouse("mouseReleased", 60, 250, "left", 0, device="pen")
        field_equals(b, run.picture(), "a pen just outside the circle")
        inside = (x_end[0] + 4, x_end[1] - 2)
        b.mouse("mouseMoved", *inside, device="pen")
        b.mouse("mousePressed", *inside, "left", 1, device="pen")
        b.mouse("mouseMoved", 60, 250, "left", 1, device="pen")
        field_equals(b, run.picture(), "nothing moves while the pen is down")
        b.mouse("mouseReleased", 60, 250, "left", 0, device="pen")
        moved = run.defaults[:1] + [(60, 250)] + run.defaults[2:]
        field_equals(b, run.picture("--handles", run.handles_arg(moved)), "after the pen")
        clean_console(b)


def case_spin_arrows(run):
    """A click on an arrow steps once, at the release; at a bound it changes nothing."""
    with run.browser() as b:
        b.open(run.url)
        click(b, *arrow_point("SpinEdit1", "up"))
        click(b, *arrow_point("SpinEdit2", "down"))
        click(b, *arrow_point("SpinEdit2", "down"))
        check((value_of(b, "SpinEdit1"), value_of(b, "SpinEdit2")) == ("21", "18"),
              "values after the clicks")
        field_equals(b, run.picture("--grid", "21x18"), "after the clicks")
        check(fragment(b) == "#grid=21x18&handles=" + run.handles_arg(run.defaults),
              "the address: %s" % fragment(b))
        # The press alone steps nothing.
        x, y = arrow_point("SpinEdit1", "up")
        b.mouse("mouseMoved", x, y)
        b.mouse("mousePressed", x, y, "left", 1)
        check(value_of(b, "SpinEdit1") == "21", "the press stepped")
        # Released off the arrow: no step.
        b.mouse("mouseMoved", x - 30, y, "left", 1)
        b.mouse("mouseReleased", x - 30, y, "left", 0)
        check(value_of(b, "SpinEdit1") == "21", "a release off the arrow stepped")
        clean_console(b)


def case_spin_hold(run):
    """A held arrow repeats 400 ms after the press, then every 100 ms, and steps once more at the
    release; nothing steps after it, nor after a hold that the page lost."""
    hold = 1.0
    with run.browser() as b:
        b.open(run.url)
        x, y = arrow_point("SpinEdit1", "down")
        b.mouse("mouseMoved", x, y)
        pressed = time.monotonic()
        b.mouse("mousePressed", x, y, "left", 1)
        b.pump(hold - (time.monotonic() - pressed))
        b.mouse("mouseReleased", x, y, "left", 0)
        held = time.monotonic() - pressed
        steps = 20 - int(value_of(b, "SpinEdit1"))
        # Repeats at 0.4, 0.5, ... s while held, and one at the release.
        expected = int((held - 0.4) / 0.1 + 1e-9) + 1 + 1
        check(expected - 1 <= steps <= expected + 1,
              "held %.3f s: %d steps, expected %d" % (held, steps, expected))
        b.pump(0.5)
        check(20 - int(value_of(b, "SpinEdit1")) == steps, "a step came after the release")
        field_equals(b, run.picture("--grid", "%dx20" % (20 - steps)), "after the hold")
        # Held while another tab comes to the front: the page loses the input and the hold ends
        # there; back in front, nothing repeats, and the release that follows steps nothing.
        before = value_of(b, "SpinEdit1")
        b.mouse("mousePressed", x, y, "left", 1)
        other = b.call("Target.createTarget", url="about:blank")["targetId"]
        b.call("Target.activateTarget", targetId=other)
        b.pump(0.2)
        b.call("Page.bringToFront")
        b.pump(0.7)
        b.mouse("mouseReleased", x, y, "left", 0)
        check(value_of(b, "SpinEdit1") == before,
              "the hold went on after the page lost the input: %s to %s" % (
                  before, value_of(b, "SpinEdit1")))
        check(b.evaluate("document.querySelector('#SpinEdit1 .pressed') === null"),
              "the arrow still shows pressed")
        clean_console(b)


def case_keys(run):
    """Up and Down step the focused control, their repetition included; Tab and Shift+Tab move
    between the two."""
    with run.browser() as b:
        b.open(run.url)
        b.key("ArrowUp", "ArrowUp", 38)
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("ArrowDown", "ArrowDown", 40)
        check(value_of(b, "SpinEdit1") == "19", "Up, Down, Down from 20")
        # The keyboard's own repetition steps too: three key-downs, one release.
        for repeat in (False, True, True):
            b.call("Input.dispatchKeyEvent", type="rawKeyDown", key="ArrowUp", code="ArrowUp",
                   windowsVirtualKeyCode=38, nativeVirtualKeyCode=38, autoRepeat=repeat)
        b.call("Input.dispatchKeyEvent", type="keyUp", key="ArrowUp", code="ArrowUp",
               windowsVirtualKeyCode=38, nativeVirtualKeyCode=38)
        check(value_of(b, "SpinEdit1") == "22", "held Up from 19: %s" % value_of(b, "SpinEdit1"))
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("ArrowDown", "ArrowDown", 40)
        b.key("Tab", "Tab", 9)
        check(b.evaluate("document.activeElement.id") == "SpinEdit2", "Tab to SpinEdit2")
        b.key("ArrowUp", "ArrowUp", 38)
        check(value_of(b, "SpinEdit2") == "21", "Up on SpinEdit2")
        b.key("Tab", "Tab", 9)
        check(b.evaluate("document.activeElement.id") == "SpinEdit1", "Tab back to SpinEdit1")
        b.key("Tab", "Tab", 9, shift=True)
        check(b.evaluate("document.activeElement.id") == "SpinEdit2", "Shift+Tab to SpinEdit2")
        field_equals(b, run.picture("--grid", "19x21"), "after the keys")
        clean_console(b)


def case_bounds(run):
    """At 50 the up arrow and at 1 the down arrow change nothing."""
    view = "grid=50x1&handles=" + run.handles_arg(run.defaults)
    with run.browser() as b:
        b.open(run.url + "#" + view)
        click(b, *arrow_point("SpinEdit2", "down"))
        b.key("ArrowDown", "ArrowDown", 40)
        click(b, *arrow_point("SpinEdit1", "up"))
        b.key("ArrowUp", "ArrowUp", 38)
        check((value_of(b, "SpinEdit1"), value_of(b, "SpinEdit2")) == ("50", "1"),
              "at the bounds: %s, %s" % (value_of(b, "SpinEdit1"), value_of(b, "SpinEdit2")))
        check(fragment(b) == "#" + view, "a step that changed nothing wrote the address")
        field_equals(b, run.picture("--grid", "50x1"), "at the bounds")
        clean_console(b)


def case_wide(run):
    """500 wide: a 500-wide field with the picture of --size 500x313."""
    with run.browser(500, DESIGNED[1]) as b:
        b.open(run.url)
        field_equals(b, run.picture("--size", "500x313"), "500 wide")
        # Narrowed to the designed width: drawn anew at that width.
        b.resize(*DESIGNED)
        b.wait_for("document.getElementById('PaintBox1').width === 358")
        b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
        field_equals(b, run.picture(), "narrowed again")
        clean_console(b)


def case_narrow(run):
    """200 wide: the field stays 305 wide, and the page scrolls to its rest."""
    with run.browser(200, DESIGNED[1]) as b:
        b.open(run.url)
        check(b.evaluate("document.getElementById('PaintBox1').width") == 305, "field width")
        expected = run.picture("--size", "305x313")
        field_equals(b, expected.crop(0, 0, 200, FIELD_HEIGHT), "left part")
        # The wheel scrolls the page, as the window's scroll bar would.
        b.call("Input.dispatchMouseEvent", type="mouseWheel", x=100, y=100, deltaX=300, deltaY=0)
        b.wait_for("scrollX === 105")
        b.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")
        field_equals(b, expected.crop(105, 0, 200, FIELD_HEIGHT), "scrolled to the right",
                     left=105)
        clean_console(b)


def case_short(run):
    """300 high: the page scrolls down to the lower spin control's bottom, 381; the field keeps
    its height and spans the client area beside a vertical scroll bar, if the browser shows one."""
    with run.browser(DESIGNED[0], 300) as b:
        b.open(run.url)
        client = b.evaluate("document.documentElement.clientWidth")
        check(b.evaluate("document.documentElement.scrollHeight") == 381,
              "scroll height %s" % b.evaluate("document.documentElement.scrollHeight"))
        check(b.evaluate("document.getElementById('PaintBox1').width") == client,
              "the field is not as wide as the client area, %d" % client)
        field_equals(b, run.picture("--size", "%dx313" % client).crop(0, 0, client, 300),
                     "the visible part")
        b.call("Input.dispatchMouseEvent", type="mouseWheel", x=100, y=100, deltaX=0, deltaY=200)
        b.wait_for("scrollY === 81")
        click(b, arrow_point("SpinEdit2", "up")[0], arrow_point("SpinEdit2", "up")[1] - 81)
        check(value_of(b, "SpinEdit2") == "21", "the scrolled arrow's click")
        clean_console(b)


def case_scaled(run):
    """Device pixel ratios of 2 and 3: each picture pixel a sharp 2x2 or 3x3 block."""
    expected = run.picture()
    for scale in (2, 3):
        with run.browser(scale=scale) as b:
            b.open(run.url)
            shot = b.screenshot(0, 0, expected.width, expected.height)
            check((shot.width, shot.height) == (scale * expected.width, scale * expected.height),
                  "screenshot size %dx%d at %d" % (shot.width, shot.height, scale))
            for y in range(shot.height):
                for x in range(shot.width):
                    if shot.at(x, y) != expected.at(x // scale, y // scale):
                        raise Failure("at %d, device pixel %d,%d is %s, its picture pixel %s" % (
                            scale, x, y, shot.at(x, y), expected.at(x // scale, y // scale)))
            clean_console(b)


def case_fragment(run):
    """A view in the address is read at load and equals surface-render --view of it; a bad one
    shows the start picture with one warning naming the bad part."""
    view = "grid=7x33&handles=10,140,-30,60,180,120,40,-20"
    with run.browser() as b:
        b.open(run.url + "#" + view)
        field_equals(b, run.picture("--view", "#" + view), "the view")
        check((value_of(b, "SpinEdit1"), value_of(b, "SpinEdit2")) == ("7", "33"), "the counts")
        clean_console(b)
    with run.browser() as b:
        b.open(run.url + "#grid=0x20&handles=10,140,-30,60,180,120,40,-20")
        field_equals(b, run.picture(), "a bad view")
        clean_console(b, ["console.warning: surface-plot: the view in the address is ignored: "
                          "grid count 0 in 'grid=0x20' is out of range 1..50"])


def case_accessibility(run):
    """The browser's accessibility tree: two spin buttons named by their labels with their values
    and range, and the field as an image with its name and description."""
    with run.browser() as b:
        b.open(run.url)
        b.call("Accessibility.enable")
        nodes = b.call("Accessibility.getFullAXTree")["nodes"]

        def value(node, key):
            return (node.get(key) or {}).get("value")

        def prop(node, name):
            for p in node.get("properties", []):
                if p["name"] == name:
                    return p["value"].get("value")
            return None

        spins = [n for n in nodes if value(n, "role") == "spinbutton" and not n.get("ignored")]
        check(len(spins) == 2, "spin buttons in the tree: %d" % len(spins))
        for node, label in zip(spins, LABELS.values()):
            check(value(node, "name") == label, "spin button named %r" % value(node, "name"))
            check(str(value(node, "value")) == "20", "its value %r" % value(node, "value"))
            check((prop(node, "valuemin"), prop(node, "valuemax")) == (1, 50),
                  "its range %r..%r" % (prop(node, "valuemin"), prop(node, "valuemax")))
            check(prop(node, "focusable") is True, "focusable")
        images = [n for n in nodes if value(n, "role") == "image" and not n.get("ignored")]
        check(len(images) == 1 and value(images[0], "name") == "Поверхность",
              "the image: %r" % [value(n, "name") for n in images])
        check("отпустите" in (value(images[0], "description") or ""), "the image's description")
        # The change is on the spin button itself.
        b.key("ArrowUp", "ArrowUp", 38)
        nodes = b.call("Accessibility.getFullAXTree")["nodes"]
        spins = [n for n in nodes if value(n, "role") == "spinbutton" and not n.get("ignored")]
        check(str(value(spins[0], "value")) == "21", "the value after Up")
        clean_console(b)


def case_copied_alone(run):
    """The file alone in an empty folder, opened from disk, and served by a static server."""
    folder = tempfile.mkdtemp(prefix="surface-page-")
    try:
        copy = os.path.join(folder, "surface-plot.html")
        shutil.copyfile(run.page, copy)

        class Quiet(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=folder, **kwargs)

            def log_message(self, *args):
                pass

        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            for url in ("file://" + urllib.parse.quote(copy),
                        "http://127.0.0.1:%d/surface-plot.html" % server.server_address[1]):
                with run.browser() as b:
                    b.open(url)
                    field_equals(b, run.picture(), url)
                    clean_console(b)
        finally:
            server.shutdown()
            server.server_close()
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_firefox(run):
    """A second engine: Firefox's own headless screenshot of the page shows the start picture."""
    firefox = shutil.which("firefox-esr") or shutil.which("firefox")
    if firefox is None:
        cdp.skip_or_fail("no Firefox")
    folder = tempfile.mkdtemp(prefix="surface-firefox-")
    try:
        shot = os.path.join(folder, "shot.png")
        subprocess.run([firefox, "--headless", "--no-remote", "--profile", folder,
                        "--window-size=%d,%d" % DESIGNED, "--screenshot", shot, run.url],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, check=True,
                       env=dict(os.environ, MOZ_HEADLESS="1"))
        with open(shot, "rb") as f:
            picture = png.read(f.read())
        expected = run.picture()
        difference = picture.crop(0, 0, expected.width, expected.height).first_difference(expected)
        check(difference is None, "Firefox's field differs: %s" % difference)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


CASES = {name[len("case_"):]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--page", required=True)
    parser.add_argument("--render", required=True)
    args = parser.parse_args()
    if args.case != "firefox":
        cdp.require_chromium()
    started = time.monotonic()
    try:
        CASES[args.case](Run(args.page, args.render))
    except Failure as failure:
        print("FAIL %s: %s" % (args.case, failure))
        return 1
    print("ok %s (%.1f s)" % (args.case, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
