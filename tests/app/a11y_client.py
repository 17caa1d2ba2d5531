"""What a screen reader finds of surface-plot on the desktop's accessibility bus (AT-SPI).

usage: a11y_client.py walk           prints the program's tree as a screen reader walks it
       a11y_client.py check X Y      checks the tree, sets SpinEdit1 to X and SpinEdit2 to Y
                                     through the Value interface, tries every text-changing call
                                     on the spin controls' texts; prints the grid the field must
                                     show as "grid NXxNY" on its last line
       a11y_client.py events X Y     with the window's client area at X, Y on the screen: clicks
                                     into SpinEdit1, presses Up, then Tab (xdotool), and checks
                                     the focus, caret and text events that a screen reader hears

Runs with Debian's python3-pyatspi (call /usr/bin/python3), on the bus that DBUS_SESSION_BUS_ADDRESS
names. Exits 1 with a message on the first check that fails.
"""

import os
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import Atspi, GLib

CAPTION = os.environ["SURFACE_PLOT_CAPTION"]
# The letter before "=" in the first is the Cyrillic capital Ha, in the second the Latin Y.
LABELS = ["Количество точек по оси \u0425=", "Количество точек по оси Y="]
FIELD_NAME = "Поверхность"
FIELD_DESCRIPTION = (
    "Каркас поверхности z = cos(x)·sin(y)/(y²+1). Четыре кружка — начало координат и концы осей "
    "X, Y и Z. Нажмите кнопку мыши на кружке и отпустите её там, где должен оказаться его центр: "
    "картинка перестраивается при отпускании."
)
MIN_VALUE, MAX_VALUE, START_VALUE = 1, 50, 20


class CheckFailed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise CheckFailed(message)


def find_application(timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == "surface-plot":
                return application
        time.sleep(0.2)
    raise CheckFailed("surface-plot did not register on the accessibility bus")


def descendants(accessible):
    for child in accessible:
        yield child
        yield from descendants(child)


def relation_targets(accessible, relation_type):
    targets = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            targets += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return targets


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def describe(accessible):
    line = f"{accessible.getRoleName()} {accessible.name!r}"
    interfaces = pyatspi.listInterfaces(accessible)
    if "Value" in interfaces:
        value = accessible.queryValue()
        line += (f" value {value.currentValue:g} of {value.minimumValue:g}..{value.maximumValue:g}"
                 f" step {value.minimumIncrement:g}")
    if "Text" in interfaces:
        line += f" text {text_of(accessible)!r}"
    for relation in accessible.getRelationSet():
        name = Atspi.RelationType(relation.getRelationType()).value_nick
        targets = [relation.getTarget(i).name for i in range(relation.getNTargets())]
        line += f" {name} {targets!r}"
    states = accessible.getState()
    flags = [n for n, s in (("read-only", pyatspi.STATE_READ_ONLY),
                            ("editable", pyatspi.STATE_EDITABLE),
                            ("focused", pyatspi.STATE_FOCUSED)) if states.contains(s)]
    if flags:
        line += " [" + ", ".join(flags) + "]"
    return line + "  {" + ", ".join(interfaces) + "}"


def walk(accessible, depth=0):
    print("  " * depth + describe(accessible))
    for child in accessible:
        walk(child, depth + 1)


def only(items, what):
    expect(len(items) == 1, f"expected one {what}, found {len(items)}")
    return items[0]


def check_window(application):
    frame = only(list(application), "top-level object of the application")
    expect(frame.getRole() == pyatspi.ROLE_FRAME,
           f"the window is a {frame.getRoleName()!r}, not a frame")
    expect(frame.name == CAPTION, f"the frame is named {frame.name!r}, not by the caption")
    return frame


def check_field(frame):
    field = only([a for a in descendants(frame) if a.name == FIELD_NAME], "field")
    expect(field.getRole() == pyatspi.ROLE_IMAGE,
           f"the field is a {field.getRoleName()!r}, not a graphic (image)")
    expect(field.description == FIELD_DESCRIPTION,
           f"the field's description is {field.description!r}")


def check_spin(frame, label_text):
    """The spin button named by label_text, with its label and its value; returns the spin
    button and the text inside it."""
    spins = [a for a in descendants(frame)
             if a.getRole() == pyatspi.ROLE_SPIN_BUTTON and a.name == label_text]
    spin = only(spins, f"spin button named {label_text!r}")
    label = only([a for a in descendants(frame)
                  if a.getRole() == pyatspi.ROLE_LABEL and a.name == label_text],
                 f"label {label_text!r}")
    expect([t.name for t in relation_targets(spin, pyatspi.RELATION_LABELLED_BY)] == [label_text],
           f"{label_text!r}: the spin button is not labelled by its label")
    expect([t.getRole() for t in relation_targets(label, pyatspi.RELATION_LABEL_FOR)]
           == [pyatspi.ROLE_SPIN_BUTTON], f"{label_text!r}: the label does not label a spin button")
    expect("Value" in pyatspi.listInterfaces(spin), f"{label_text!r}: no Value interface")
    value = spin.queryValue()
    got = (value.currentValue, value.minimumValue, value.maximumValue, value.minimumIncrement)
    expect(got == (START_VALUE, MIN_VALUE, MAX_VALUE, 1),
           f"{label_text!r}: value, minimum, maximum, increment are {got}")
    text = only([c for c in spin if c.getRole() == pyatspi.ROLE_TEXT], f"text in {label_text!r}")
    expect(text_of(text) == str(START_VALUE), f"{label_text!r}: the text shows {text_of(text)!r}")
    return spin, text


def set_value(spin, text, wanted, expected):
    spin.queryValue().currentValue = float(wanted)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and text_of(text) != str(expected):
        time.sleep(0.05)
    expect(text_of(text) == str(expected),
           f"{spin.name!r} set to {wanted}: the text shows {text_of(text)!r}, not {expected}")
    current = spin.queryValue().currentValue
    expect(current == expected, f"{spin.name!r} set to {wanted}: the value reads {current:g}")
    print(f"a11y: {spin.name} set to {wanted} through the Value interface: shows {expected}")


# Every call of the EditableText interface that would change the text.
EDITS = [
    ("setTextContents('999')", lambda t: Atspi.EditableText.set_text_contents(t, "999")),
    ("setTextContents('abc')", lambda t: Atspi.EditableText.set_text_contents(t, "abc")),
    ("insertText(0, '4')", lambda t: Atspi.EditableText.insert_text(t, 0, "4", 1)),
    ("deleteText(0, 1)", lambda t: Atspi.EditableText.delete_text(t, 0, 1)),
    ("cutText(0, 1)", lambda t: Atspi.EditableText.cut_text(t, 0, 1)),
    ("pasteText(0)", lambda t: Atspi.EditableText.paste_text(t, 0)),
]


def check_text_refuses_edits(spin, text):
    shown = text_of(text)
    interfaces = pyatspi.listInterfaces(text)
    expect("EditableText" not in interfaces, f"{spin.name!r}: the text offers EditableText")
    states = text.getState()
    expect(states.contains(pyatspi.STATE_READ_ONLY) and not states.contains(pyatspi.STATE_EDITABLE),
           f"{spin.name!r}: the text is not read-only")
    try:
        text.queryEditableText()
        raise CheckFailed(f"{spin.name!r}: the text gives an EditableText interface")
    except NotImplementedError:
        pass
    # Sent straight at the object, past the interface list, as a careless client might.
    for name, edit in EDITS:
        try:
            answer = f"answered {edit(text)}"
        except Exception as error:  # a refusal on the bus arrives as an error
            answer = f"refused ({type(error).__name__})"
        expect(text_of(text) == shown,
               f"{spin.name!r}: {name} {answer} and changed the text to {text_of(text)!r}")
        expect(spin.queryValue().currentValue == int(shown),
               f"{spin.name!r}: {name} {answer} and changed the value")
        print(f"a11y: {spin.name} {name}: {answer}, text still {shown!r}")


def check(first, second):
    application = find_application()
    frame = check_window(application)
    check_field(frame)
    rows = [check_spin(frame, label) for label in LABELS]
    print("a11y: frame, graphic, two labelled spin buttons at 20 of 1..50")
    shown = []
    for (spin, text), wanted in zip(rows, (first, second)):
        expected = min(max(wanted, MIN_VALUE), MAX_VALUE)
        set_value(spin, text, wanted, expected)
        shown.append(expected)
    for spin, text in rows:
        check_text_refuses_edits(spin, text)
    print(f"grid {shown[0]}x{shown[1]}")


# Where SpinEdit1's number is, in the window's client area: left of its arrows.
SPIN_EDIT1_TEXT = (266 + 8, 324 + 8)


# How the bridge reports a changed value: the property change, and the newer value-changed event.
VALUE_EVENTS = ["object:property-change:accessible-value", "object:value-changed"]


def heard_events(actions):
    """The events a screen reader hears while actions() runs, as (type, source name, detail1),
    and the values that spin buttons announce, as (source name, value)."""
    heard, values = [], []

    def listen(event):
        if event.type in VALUE_EVENTS:
            if event.source.getRole() == pyatspi.ROLE_SPIN_BUTTON:
                values.append((event.source.name, int(event.source.queryValue().currentValue)))
            return
        heard.append((event.type, event.source.name, event.detail1))

    kinds = ["object:state-changed:focused", "object:text-changed", "object:text-caret-moved",
             *VALUE_EVENTS]
    pyatspi.Registry.registerEventListener(listen, *kinds)

    def act():
        try:
            actions()
            time.sleep(0.5)
        finally:
            GLib.idle_add(pyatspi.Registry.stop)

    threading.Timer(0.5, act).start()
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, *kinds)
    return heard, values


def events(x, y):
    application = find_application()
    texts = {t.name: t for t in descendants(application) if t.getRole() == pyatspi.ROLE_TEXT}
    first, second = texts[LABELS[0]], texts[LABELS[1]]
    before = int(text_of(first))

    def actions():
        def xdotool(*arguments):
            subprocess.run(["xdotool", *arguments], check=True)
            time.sleep(0.3)
        xdotool("mousemove", str(x + SPIN_EDIT1_TEXT[0]), str(y + SPIN_EDIT1_TEXT[1]), "click", "1")
        xdotool("key", "Up")
        xdotool("key", "Tab")

    heard, values = heard_events(actions)
    for event in heard:
        print(f"a11y: heard {event[0]} from {event[1]!r} ({event[2]})")
    for value in values:
        print(f"a11y: heard the spin button {value[0]!r} announce the value {value[1]}")
    wanted = [("object:state-changed:focused", LABELS[0], 1),
              ("object:text-changed:insert", LABELS[0], 0),
              ("object:state-changed:focused", LABELS[1], 1)]
    position = 0
    for event in heard:
        if position < len(wanted) and event == wanted[position]:
            position += 1
    expect(position == len(wanted),
           f"did not hear, in this order: {wanted[position:]} (heard {len(heard)} events)")
    expect(text_of(first) == str(before + 1), f"after Up the text shows {text_of(first)!r}")
    expect((LABELS[0], before + 1) in values,
           f"the spin button did not announce its new value {before + 1} (heard {values})")
    expect(second.getState().contains(pyatspi.STATE_FOCUSED), "Tab did not focus SpinEdit2")
    print("a11y: focus and text events of both spin controls' texts and the new value heard")


def main(argv):
    try:
        if argv[1:] == ["walk"]:
            walk(find_application())
        elif len(argv) == 4 and argv[1] == "check":
            check(int(argv[2]), int(argv[3]))
        elif len(argv) == 4 and argv[1] == "events":
            events(int(argv[2]), int(argv[3]))
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except CheckFailed as failure:
        print(f"a11y: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
