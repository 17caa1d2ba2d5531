"""What a screen reader finds of surface-plot on the desktop's accessibility bus (AT-SPI).

usage: a11y_client.py walk           prints the program's tree as a screen reader walks it
       a11y_client.py check X Y      checks the tree, sets SpinEdit1 to X and SpinEdit2 to Y
                                     through the Value interface, tries every text-changing call
                                     on the spin controls' texts; prints the grid the field must
                                     show as "grid NXxNY" on its last line
       a11y_client.py events X Y     with the window's client area at X, Y on the screen: clicks
                                     into SpinEdit1, presses Up and Down, clicks its up arrow,
                                     holds it down to the top of the range, presses Page Up and
                                     Page Down, sets its value to 33, then presses Tab and
                                     Shift+Tab (xdotool);
                                     checks that the object with the focus is always the spin
                                     button, and that it announces every change itself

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
    """The spin button named by label_text, with its label, its value and its text, and nothing
    inside it, as a native spin button presents itself; returns the spin button."""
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
    expect("Text" in pyatspi.listInterfaces(spin), f"{label_text!r}: no Text interface")
    expect(text_of(spin) == str(START_VALUE), f"{label_text!r}: the text shows {text_of(spin)!r}")
    expect(spin.childCount == 0, f"{label_text!r}: the spin button has {spin.childCount} children")
    same_name = [a for a in descendants(frame) if a.name == label_text
                 and a.getRole() != pyatspi.ROLE_LABEL]
    expect(len(same_name) == 1, f"{label_text!r}: {len(same_name)} objects other than the label "
           "have that name")
    return spin


def set_value(spin, wanted, expected):
    spin.queryValue().currentValue = float(wanted)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and text_of(spin) != str(expected):
        time.sleep(0.05)
    expect(text_of(spin) == str(expected),
           f"{spin.name!r} set to {wanted}: the text shows {text_of(spin)!r}, not {expected}")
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


def check_text_refuses_edits(spin):
    shown = text_of(spin)
    interfaces = pyatspi.listInterfaces(spin)
    expect("EditableText" not in interfaces, f"{spin.name!r}: the text offers EditableText")
    expect(not spin.getState().contains(pyatspi.STATE_EDITABLE), f"{spin.name!r}: the text is editable")
    try:
        spin.queryEditableText()
        raise CheckFailed(f"{spin.name!r}: the spin button gives an EditableText interface")
    except NotImplementedError:
        pass
    # Sent straight at the object, past the interface list, as a careless client might.
    for name, edit in EDITS:
        try:
            answer = f"answered {edit(spin)}"
        except Exception as error:  # a refusal on the bus arrives as an error
            answer = f"refused ({type(error).__name__})"
        expect(text_of(spin) == shown,
               f"{spin.name!r}: {name} {answer} and changed the text to {text_of(spin)!r}")
        expect(spin.queryValue().currentValue == int(shown),
               f"{spin.name!r}: {name} {answer} and changed the value")
        print(f"a11y: {spin.name} {name}: {answer}, text still {shown!r}")


def check(first, second):
    application = find_application()
    frame = check_window(application)
    check_field(frame)
    spins = [check_spin(frame, label) for label in LABELS]
    print("a11y: frame, graphic, two labelled spin buttons at 20 of 1..50, each its own text")
    shown = []
    for spin, wanted in zip(spins, (first, second)):
        expected = min(max(wanted, MIN_VALUE), MAX_VALUE)
        set_value(spin, wanted, expected)
        shown.append(expected)
    for spin in spins:
        check_text_refuses_edits(spin)
    print(f"grid {shown[0]}x{shown[1]}")


# Where SpinEdit1's number is, in the window's client area: left of its arrows.
SPIN_EDIT1_TEXT = (266 + 8, 324 + 8)
# The value that the events run sets through the Value interface.
SET_VALUE = 33


# How the bridge reports a changed value: the property change, and the newer value-changed event.
VALUE_EVENTS = ["object:property-change:accessible-value", "object:value-changed"]
FOCUS_EVENT = "object:state-changed:focused"
SELECTION_EVENT = "object:text-selection-changed"


def heard_events(actions):
    """What a screen reader hears while actions(mark, in_main_loop) runs: a list of marks (the
    step that begins) and events, each event as (type, role name, source name, detail1, whether
    the source says it has the focus, whether it has a Value interface, its value or None)."""
    heard = []

    def listen(event):
        source = event.source
        interfaces = pyatspi.listInterfaces(source)
        value = None
        if "Value" in interfaces:
            value = int(source.queryValue().currentValue)
        heard.append((event.type, source.getRoleName(), source.name, event.detail1,
                      source.getState().contains(pyatspi.STATE_FOCUSED), "Value" in interfaces,
                      value))

    kinds = [FOCUS_EVENT, "object:text-changed", "object:text-caret-moved", SELECTION_EVENT,
             *VALUE_EVENTS]
    pyatspi.Registry.registerEventListener(listen, *kinds)

    def mark(step):
        heard.append(("mark", step))

    def in_main_loop(call):
        """Runs call in the thread of the event loop, as pyatspi wants, and waits for it."""
        done = threading.Event()

        def run():
            try:
                call()
            finally:
                done.set()
            return False
        GLib.idle_add(run)
        done.wait(10)

    def act():
        try:
            actions(mark, in_main_loop)
            time.sleep(0.5)
        finally:
            GLib.idle_add(pyatspi.Registry.stop)

    threading.Timer(0.5, act).start()
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(listen, *kinds)
    return heard


def focused_objects(application):
    return [a for a in descendants(application) if a.getState().contains(pyatspi.STATE_FOCUSED)]


def expect_focus_on(application, label_text, after):
    focused = focused_objects(application)
    expect(len(focused) == 1, f"after {after}, {len(focused)} objects say they have the focus: "
           f"{[describe(a) for a in focused]}")
    spin = focused[0]
    expect(spin.getRole() == pyatspi.ROLE_SPIN_BUTTON and spin.name == label_text
           and "Value" in pyatspi.listInterfaces(spin),
           f"after {after}, the focus is on {describe(spin)}, not the spin button {label_text!r}")
    print(f"a11y: after {after} the focus is on the spin button {label_text!r}")


def steps_of(heard):
    """The events heard, by the step during which they came."""
    steps, step = {}, None
    for entry in heard:
        if entry[0] == "mark":
            step = entry[1]
            steps[step] = []
        elif step is not None:
            steps[step].append(entry)
    return steps


def check_heard(heard, focus):
    """Every value and selection event comes from the control that has the focus, as the
    screen reader last heard it (focus, the name of the control that had it before): a value
    event from another object is one it drops, and a selection event before the control's focus
    event one that it reads before the control."""
    for entry in heard:
        if entry[0] == "mark":
            continue
        kind, role, source, detail, says_focused, _, value = entry
        if kind == FOCUS_EVENT and detail == 1:
            focus = source
        elif kind in VALUE_EVENTS:
            expect(source == focus and says_focused,
                   f"the value {value} comes from {role} {source!r}, while the focus is on "
                   f"{focus!r}")
        elif kind == SELECTION_EVENT and role == "spin button":
            expect(source == focus, f"a selection event from {source!r} before its focus event")


def expect_value_heard(steps, step, label_text, value):
    values = [entry[6] for entry in steps[step]
              if entry[0] in VALUE_EVENTS and entry[2] == label_text]
    expect(value in values, f"{step}: did not hear {label_text!r} announce {value} "
           f"(heard {values})")
    print(f"a11y: {step}: the focused spin button {label_text!r} announced {value}")


def expect_focus_heard(steps, step, label_text):
    focus = [entry for entry in steps[step] if entry[0] == FOCUS_EVENT and entry[3] == 1]
    expect(len(focus) == 1, f"{step}: heard {len(focus)} focus events: {focus}")
    _, role, source, _, says_focused, has_value, _ = focus[0]
    expect((role, source, says_focused, has_value) == ("spin button", label_text, True, True),
           f"{step}: the focus went to {role} {source!r} (focused {says_focused}, value "
           f"{has_value}), not to the spin button {label_text!r}")
    print(f"a11y: {step}: the focus moved to the spin button {label_text!r}")


def events(x, y):
    application = find_application()
    spins = {s.name: s for s in descendants(application)
             if s.getRole() == pyatspi.ROLE_SPIN_BUTTON}
    first = spins[LABELS[0]]
    before = int(text_of(first))
    left, top, width, height = first.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    up_arrow = (left + width - 4, top + height // 4)

    # Without a window manager nothing gives the new window the keyboard; the X focus does,
    # and the control that the window gave the focus at start must then hold it.
    subprocess.run(["xdotool", "search", "--name", f"^{CAPTION}$", "windowfocus", "--sync"],
                   check=True)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline and not focused_objects(application):
        time.sleep(0.1)
    expect_focus_on(application, LABELS[0], "start")

    def actions(mark, in_main_loop):
        def xdotool(*arguments):
            subprocess.run(["xdotool", *arguments], check=True)
            time.sleep(0.3)
        xdotool("mousemove", str(x + SPIN_EDIT1_TEXT[0]), str(y + SPIN_EDIT1_TEXT[1]), "click", "1")
        mark("Up")
        xdotool("key", "Up")
        mark("Down")
        xdotool("key", "Down")
        mark("a click on the up arrow")
        xdotool("mousemove", str(up_arrow[0]), str(up_arrow[1]), "click", "1")
        mark("holding the up arrow")
        xdotool("mousemove", str(up_arrow[0]), str(up_arrow[1]), "mousedown", "1")
        value = [before + 1]

        def read_first():
            value[0] = int(first.queryValue().currentValue)
        deadline = time.monotonic() + 15
        while value[0] < MAX_VALUE and time.monotonic() < deadline:
            in_main_loop(read_first)
            time.sleep(0.1)
        xdotool("mouseup", "1")
        mark("Page Up and Page Down")
        xdotool("key", "Prior")
        xdotool("key", "Next")
        mark("a Value set")

        def set_first():
            first.queryValue().currentValue = float(SET_VALUE)
        in_main_loop(set_first)
        time.sleep(0.3)
        mark("Tab")
        xdotool("key", "Tab")
        mark("Shift+Tab")
        xdotool("key", "shift+Tab")
        mark("end")

    heard = heard_events(actions)
    for entry in heard:
        print(f"a11y: heard {entry}")
    check_heard(heard, LABELS[0])
    steps = steps_of(heard)
    expect_value_heard(steps, "Up", LABELS[0], before + 1)
    expect_value_heard(steps, "Down", LABELS[0], before)
    expect_value_heard(steps, "a click on the up arrow", LABELS[0], before + 1)
    expect_value_heard(steps, "holding the up arrow", LABELS[0], MAX_VALUE)
    paged = [entry for entry in steps["Page Up and Page Down"]
             if entry[0] in VALUE_EVENTS or entry[0].startswith("object:text-changed")]
    expect(not paged, f"Page Up and Page Down changed the value: heard {paged}")
    print("a11y: Page Up and Page Down changed nothing")
    expect_value_heard(steps, "a Value set", LABELS[0], SET_VALUE)
    expect_focus_heard(steps, "Tab", LABELS[1])
    expect_focus_heard(steps, "Shift+Tab", LABELS[0])
    expect(text_of(first) == str(SET_VALUE), f"at the end the text shows {text_of(first)!r}")
    expect_focus_on(application, LABELS[0], "Tab and Shift+Tab")
    print("a11y: the focused spin button announced every change of its value itself")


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
