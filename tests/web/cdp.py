"""A headless Chromium driven over its DevTools protocol: real input events dispatched by the
browser (Input.*), the browser's own accessibility tree, screenshots, and every console message
and uncaught exception of the page."""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import png

try:
    import websocket
except ImportError:  # reported by find_chromium's caller as a missing piece
    websocket = None

SKIP = 77


def find_chromium():
    """The browser's path, or None."""
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def skip_or_fail(what):
    """Where the browser is missing: a skip with one message, or a failure in CI, where the set-up
    installs it and a missing one is a fault."""
    if os.environ.get("CI") == "true":
        print("FAIL: %s, which CI installs (scripts/setup.sh web)" % what)
        sys.exit(1)
    print("SKIP: %s (scripts/setup.sh web installs it)" % what)
    sys.exit(SKIP)


def require_chromium():
    path = find_chromium()
    if path is None:
        skip_or_fail("no Chromium")
    if websocket is None:
        skip_or_fail("no websocket client for Python (python3-websocket)")
    return path


class Browser:
    """One Chromium with a fresh profile, one page of a given viewport and scale."""

    def __init__(self, width=358, height=399, scale=1, headless=True, extra=(), env=None):
        self.profile = tempfile.mkdtemp(prefix="surface-web-")
        args = [require_chromium(), "--remote-debugging-port=0",
                "--user-data-dir=" + self.profile, "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-gpu", "--force-color-profile=srgb", "--no-default-browser-check",
                "--window-size=%d,%d" % (width, height)]
        if headless:
            args.append("--headless")
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args += list(extra)
        args.append("about:blank")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, env=env)
        self.port = self._port()
        self.socket = websocket.create_connection(self._page_socket(), timeout=30,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Log.enable")
        self.resize(width, height, scale)

    def _port(self):
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if os.path.exists(active):
                with open(active) as f:
                    lines = f.read().split()
                if lines:
                    return int(lines[0])
            if self.process.poll() is not None:
                raise RuntimeError("Chromium ended at start with %d" % self.process.returncode)
            time.sleep(0.05)
        raise RuntimeError("Chromium gave no DevTools port")

    def _page_socket(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as reply:
                pages = [t for t in json.load(reply) if t["type"] == "page"]
            if pages:
                return pages[0]["webSocketDebuggerUrl"]
            time.sleep(0.05)
        raise RuntimeError("Chromium opened no page")

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # ---- the protocol ----

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def pump(self, seconds):
        """Takes the events that come within the next seconds."""
        self.socket.settimeout(seconds)
        deadline = time.monotonic() + seconds
        try:
            while time.monotonic() < deadline:
                self.socket.settimeout(max(0.001, deadline - time.monotonic()))
                try:
                    message = json.loads(self.socket.recv())
                except websocket.WebSocketTimeoutException:
                    break
                if "method" in message:
                    self.events.append(message)
        finally:
            self.socket.settimeout(30)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=20):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.02)
        raise AssertionError("not within %g s: %s" % (seconds, expression))

    # ---- the page ----

    def resize(self, width, height, scale=1):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=False)
        self.scale = scale

    def open(self, url):
        self.call("Page.navigate", url=url)
        self.wait_for("document.readyState === 'complete' && "
                      "performance.getEntriesByName('surface-plot first picture').length > 0")
        # One frame more, so that the picture is on the screen.
        self.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def screenshot(self, left, top, width, height):
        """The pixels of a box of the document (CSS pixels from its top-left corner, within the
        part scrolled into view), at the device's scale."""
        shot = self.call("Page.captureScreenshot", format="png", captureBeyondViewport=False,
                         clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})
        return png.read(base64.b64decode(shot["data"]))

    def console_problems(self):
        """Every error, warning and uncaught exception the page reported, one line each."""
        problems = []
        for event in self.events:
            method, params = event["method"], event["params"]
            if method == "Runtime.exceptionThrown":
                problems.append("exception: %s" % params["exceptionDetails"].get("text"))
            elif method == "Runtime.consoleAPICalled" and params["type"] in ("error", "warning",
                                                                              "assert"):
                problems.append("console.%s: %s" % (params["type"], " ".join(
                    str(a.get("value", a.get("description"))) for a in params["args"])))
            elif method == "Log.entryAdded" and params["entry"]["level"] in ("error", "warning"):
                problems.append("log %s: %s" % (params["entry"]["level"], params["entry"]["text"]))
        return problems

    # ---- input, as the browser dispatches it ----

    def mouse(self, kind, x, y, button="none", buttons=0, count=1, device="mouse"):
        """A mouse event, or with device "pen" the same from a pen."""
        self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, buttons=buttons,
                  clickCount=count, pointerType=device)

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": 1} for x, y in points])

    def key(self, name, code, key_code, shift=False):
        modifiers = 8 if shift else 0
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=name, code=code,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code,
                      modifiers=modifiers)
