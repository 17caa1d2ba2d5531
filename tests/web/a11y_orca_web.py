"""The page's two spin buttons through the real screen reader, by the desktop window's table of
steps (tests/app/a11y_orca.py) in a headed Chromium on the same kind of session.

usage: a11y_orca_web.py ORCA-LOG OFFSET (as a11y_orca.sh runs it with SURFACE_ORCA_TABLE)

Every row of that table is asked as it stands but the first: a browser window comes up with a
document, which Orca announces as it loads (the window's caption, or the browser's name where it
catches the window before the page names it, then the loading and its end, then the page's
application, named by the caption, as it enters it) around the control with the focus, where a
desktop window has only its caption. Orca takes a focus change ahead of the events queued before
it, so on a busy machine it may speak the control first and the loading after it.
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
import a11y_orca  # noqa: E402

CAPTION, FIRST = a11y_orca.CAPTION, a11y_orca.FIRST


def document_start_row():
    """The control that has the focus: its label, value and role, once; around it only the
    window's caption and Orca's words on loading the page's document, or not."""
    # The window may be caught with the browser's name before the page has named it.
    document = [rf"({CAPTION}|Chromium)( frame| embedded)?\.", r"Loading\.  Please wait\.",
                rf"Finished loading {CAPTION}\.", "Focus mode"]
    control = f"{FIRST} 20 spin button."

    def done(lines):
        return control in lines

    def right(lines):
        return (lines.count(control) == 1
                and all(line == control or any(re.fullmatch(d, line) for d in document)
                        for line in lines))
    return done, right, f'"{control}" once, the caption and the loading around it or not'


step, action, _ = a11y_orca.STEPS[0]
a11y_orca.STEPS[0] = (step, action, document_start_row())

# Shown, not judged:
# - the caret's moves across the number (Left, Right): the page's spin button is the control
#   alone, with no text field inside it to move a caret in. Made an editable field, which gives
#   those, Orca's where-am-I leaves out its role, and while the page loads Orca takes the last
#   field written for the one to present.
# - the value set through the Value interface, and the step after it: Chromium takes the set on
#   an ARIA spin button and passes nothing of it to the page (no event reaches it), so the value
#   stays and there is nothing for the page to announce.
a11y_orca.NOT_NATIVE = {"Left", "Right", f"Value set to {a11y_orca.SET_VALUE}",
                        "Down after the Value set"}

if __name__ == "__main__":
    # The table's own way of showing rows unjudged, with every other row asked.
    sys.exit(a11y_orca.main(sys.argv[:3] + ["--native"]))
