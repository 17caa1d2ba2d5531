"""What Orca speaks for a window's two spin controls, step by step, against one table.

usage: a11y_orca.py ORCA-LOG OFFSET [--native]

The window (caption "Построение поверхности") must be coming up on the display and the bus that
DISPLAY and DBUS_SESSION_BUS_ADDRESS name, with Orca running and writing its debug log to
ORCA-LOG, of which the first OFFSET bytes came before the window. Each step of STEPS is carried
out with real keys (xdotool) or through the Value interface (pyatspi), and what Orca speaks from
its start until Orca has caught up with it (its log's SPEECH OUTPUT lines, less the echo of the
keys pressed) must be what the step's row asks. With --native the window is one of plain
QSpinBoxes, which does not give every row (NOT_NATIVE): what Orca speaks for those is shown, not
judged. Prints the table of what Orca spoke; exits 1 on the first row that Orca does not speak,
or speaks otherwise. Run with Debian's python3-pyatspi (call /usr/bin/python3).
"""

import re
import subprocess
import sys
import time

import pyatspi

CAPTION = "Построение поверхности"
# The letter before "=" in the first is the Cyrillic capital Ha, in the second the Latin Y.
FIRST = "Количество точек по оси \u0425="
SECOND = "Количество точек по оси Y="
SET_VALUE = 33
# How long a step may take to be spoken, and how long Orca may take to catch up with the events
# that a step raised: a native spin box raises several for each step, and a held key dozens of
# steps.
TIMEOUT = 30.0
CATCH_UP = 40.0
# Orca has caught up with the events once its log has stood still this long.
QUIET = 1.0


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


class OrcaLog:
    """Orca's debug log as it grows: what it speaks, less the echo of the keys pressed."""

    SPEECH = re.compile(r"SPEECH OUTPUT: (['\"])(.*)\1\s*\{")
    # Orca says so before it speaks a key's name.
    KEY_ECHO = "Presenting keyboard event"

    def __init__(self, path, offset):
        self.path = path
        self.offset = offset
        self.spoken = []
        self.echo_next = False
        self.grew = time.monotonic()

    def read(self):
        with open(self.path, "rb") as log:
            log.seek(self.offset)
            data = log.read()
        # Only whole lines: the rest is read again when it is complete.
        complete = data.rfind(b"\n") + 1
        if complete:
            self.grew = time.monotonic()
        self.offset += complete
        for line in data[:complete].decode("utf-8", errors="replace").splitlines():
            if self.KEY_ECHO in line:
                self.echo_next = True
                continue
            match = self.SPEECH.search(line)
            if match:
                if not self.echo_next:
                    self.spoken.append(match.group(2))
                self.echo_next = False
        return self.spoken

    def await_quiet(self):
        """Waits until Orca has dealt with every event so far: what it speaks later belongs
        to what comes later."""
        deadline = time.monotonic() + CATCH_UP
        while time.monotonic() < deadline:
            self.read()
            if time.monotonic() - self.grew >= QUIET:
                return
            time.sleep(0.05)
        raise CheckFailed(f"Orca did not catch up with the events within {CATCH_UP:g} s")


def numbers(lines):
    return [int(line) for line in lines if re.fullmatch(r"\d+", line)]


def exactly(*wanted):
    """A row of these lines, in this order."""
    def done(lines):
        return len(lines) >= len(wanted)

    def right(lines):
        return lines == list(wanted)
    return done, right, " / ".join(f'"{w}"' for w in wanted) or "nothing"


def counting(start, end):
    """A row of numbers only, none of them farther from end than the one before, ending with
    end: the values a run of steps passes. A screen reader reads the value when it gets to an
    event, so it may read a newer value twice and leave out one that a newer one overtook, but
    it never goes back, and the last number it speaks is where the run stopped."""
    step = 1 if end > start else -1

    def done(lines):
        return bool(lines) and lines[-1] == str(end)

    def right(lines):
        values = numbers(lines)
        return (len(values) == len(lines) and values[-1] == end
                and all((b - a) * step >= 0 for a, b in zip([start] + values, values)))
    return done, right, f'numbers from {start} towards {end}, the last "{end}"'


def start_row():
    """The control that has the focus, once: its label, value and role; before it the window's
    caption, where Orca was ready for the window's activation before the window was shown (a
    race the test does not decide: Orca may still be starting when the window comes up)."""
    def done(lines):
        return f"{FIRST} 20 spin button." in lines

    def right(lines):
        caption = lines[:-1]
        return (lines[-1] == f"{FIRST} 20 spin button." and len(caption) <= 1
                and all(re.fullmatch(rf"{CAPTION}( frame)?\.", line) for line in caption))
    return done, right, f'"{FIRST} 20 spin button.", the caption before it or not'


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def find_spin(label):
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is None:
                continue
            for frame in application:
                if frame is not None and frame.name == CAPTION:
                    found = find_named(frame, label, pyatspi.ROLE_SPIN_BUTTON)
                    if found is not None:
                        return found
        time.sleep(0.2)
    raise CheckFailed(f"no spin button {label!r} on the accessibility bus")


def find_named(accessible, name, role):
    for child in accessible:
        if child is None:
            continue
        if child.name == name and child.getRole() == role:
            return child
        found = find_named(child, name, role)
        if found is not None:
            return found
    return None


class HeldKey:
    """Holds a key down until the row is spoken: the keyboard's own repetition steps on."""

    def __init__(self, key):
        self.key = key

    def __call__(self):
        xdotool("keydown", self.key)

    def release(self):
        xdotool("keyup", self.key)


def press(*keys):
    return lambda: xdotool("key", "--delay", "40", *keys)


def set_value():
    find_spin(FIRST).queryValue().currentValue = float(SET_VALUE)


# The steps that a plain QSpinBox does not give: a value set through the Value interface
# changes its text, but raises no value event, and Orca says nothing.
NOT_NATIVE = {f"Value set to {SET_VALUE}"}

# step, what to do, what Orca must speak for it. The first control starts at 20 of 1..50.
STEPS = [
    ("the window appears", lambda: None, start_row()),
    ("Up", press("Up"), exactly("21")),
    # A run ending at the top of the range, and one that stops short of a bound, so that the
    # last number spoken must be the one where the steps stopped, not one the range held.
    ("hold Up", HeldKey("Up"), counting(21, 50)),
    ("Down x25", press(*["Down"] * 25), counting(50, 25)),
    ("Tab", press("Tab"), exactly(f"{SECOND} 20 spin button.")),
    ("Shift+Tab", press("shift+Tab"), exactly(f"{FIRST} 25 spin button.")),
    ("where am I (KP_Enter)", press("KP_Enter"),
     exactly(f"{FIRST} spin button {FIRST} 25.")),
    # Entering with Shift+Tab selected the number: the move that ends the selection says
    # nothing, the next one says so and reads the character it passes, as in a native spin box;
    # a step then says the new number once, though it moves the caret.
    ("Left", press("Left"), exactly()),
    ("Right", press("Right"), exactly("Text unselected.", "5")),
    ("Down", press("Down"), exactly("24")),
    (f"Value set to {SET_VALUE}", set_value, exactly(str(SET_VALUE))),
    ("Down after the Value set", press("Down"), exactly(str(SET_VALUE - 1))),
]


def run(log, native):
    rows = []
    # What a step speaks is what Orca says from its start until it has caught up with the
    # events the step raised, which is when the next step starts; a row asking for nothing is
    # judged then too.
    for step, action, (done, right, wanted) in STEPS:
        start = len(log.read())
        began = time.monotonic()
        judged = not (native and step in NOT_NATIVE)
        log.grew = time.monotonic()
        action()
        deadline = time.monotonic() + TIMEOUT
        while judged and not done(log.read()[start:]) and time.monotonic() < deadline:
            time.sleep(0.05)
        if isinstance(action, HeldKey):
            action.release()
        expect(not judged or done(log.read()[start:]),
               f"{step}: Orca did not speak {wanted} within {TIMEOUT:g} s; it spoke "
               f"{log.read()[start:]}")
        log.await_quiet()
        lines = log.read()[start:]
        expect(not judged or right(lines), f"{step}: Orca spoke {lines}, not {wanted}")
        rows.append((step if judged else f"({step}: not judged)", lines,
                     time.monotonic() - began))
    return rows


def main(argv):
    if len(argv) not in (3, 4) or argv[3:] not in ([], ["--native"]):
        print(__doc__, file=sys.stderr)
        return 2
    log = OrcaLog(argv[1], int(argv[2]))
    try:
        rows = run(log, argv[3:] == ["--native"])
    except CheckFailed as failure:
        print(f"a11y-orca: {failure}", file=sys.stderr)
        return 1
    print("a11y-orca: what Orca spoke, step by step")
    for step, lines, took in rows:
        print(f"  {step:36} {took:5.1f} s | " + " ".join(f'"{line}"' for line in lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
