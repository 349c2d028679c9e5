"""What a screen reader on Linux reads of the editor, over the accessibility bus (AT-SPI).

Run by atspi_probe.sh with the editor already on the bus; exits non-zero on a finding.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def find_app(name, wait):
    end = time.time() + wait
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.3)
    return None


def walk(node, found, depth=0):
    if depth > 60:
        return
    role = node.get_role()
    if role in (Atspi.Role.COMBO_BOX, Atspi.Role.SLIDER):
        found.setdefault(role, []).append(node)
    if role == Atspi.Role.PUSH_BUTTON and (node.get_name() or "").endswith((" down", " up")):
        found.setdefault(role, []).append(node)
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            walk(child, found, depth + 1)


def value_of(node):
    return Atspi.Value.get_current_value(node)


def wait_for(what, read, wanted, seconds=5):
    end = time.time() + seconds
    got = read()
    while got != wanted and time.time() < end:
        time.sleep(0.1)
        got = read()
    if got != wanted:
        fail("%s: %r, wanted %r" % (what, got, wanted))


app = find_app(sys.argv[1], 30)
if app is None:
    print("FAIL: %s is not on the accessibility bus" % sys.argv[1])
    sys.exit(1)
found = {}
walk(app, found)
lists = found.get(Atspi.Role.COMBO_BOX, [])
sliders = found.get(Atspi.Role.SLIDER, [])
print("%d lists, %d sliders" % (len(lists), len(sliders)))

# Lists: each named by what it sets, never by its item.
items = {"PEQ", "LSEQ", "HSEQ", "0dB", "3dB", "6dB"}
names = [node.get_name() for node in lists]
if len(lists) < 47:
    fail("only %d lists" % len(lists))
for name in names:
    if not name or name in items:
        fail("a list is named %r" % name)
for name in sorted(set(n for n in names if names.count(n) > 1)):
    fail("%d lists are named %r" % (names.count(name), name))
if "Music EQ band 1 type" not in names:
    fail("no list is named 'Music EQ band 1 type'")
for node in lists:
    if " EQ band " in node.get_name() and node.get_description() not in items:
        fail("list %r tells %r as its item" % (node.get_name(), node.get_description()))

# Sliders: the value as the window shows it, with its unit, in the description; the value
# in the window's numbers.
by_name = {node.get_name(): node for node in sliders}
if len(sliders) < 100:
    fail("only %d sliders" % len(sliders))
for node in sliders:
    text = node.get_description()
    if not text:
        fail("slider %r tells no value" % node.get_name())
gain = by_name.get("Music EQ band 1 gain slider")
frequency = by_name.get("Band in focus frequency slider")
if gain is None or frequency is None:
    fail("no Music EQ band 1 gain or band in focus frequency slider")
else:
    wait_for("gain at the start", gain.get_description, "0.0 dB")
    # A reader sets 3 dB; the slider moves and says so.
    Atspi.Value.set_current_value(gain, 3.0)
    wait_for("gain after setting 3 dB", gain.get_description, "3.0 dB")
    wait_for("gain's number", lambda: value_of(gain), 3.0)
    Atspi.Value.set_current_value(frequency, 1000.0)
    wait_for("frequency after setting 1000 Hz", frequency.get_description, "1000.0 Hz")

# Spin arrows: two push buttons under their pair (one widget that draws both), "<pair> down"
# first, then "<pair> up", each told its range and pressed with its Press action.
arrows = found.get(Atspi.Role.PUSH_BUTTON, [])
print("%d spin arrows" % len(arrows))
if len(arrows) != 288:
    fail("%d spin arrows, wanted 288" % len(arrows))
by_arrow = {}
for node in arrows:
    pair = node.get_parent()
    index = node.get_index_in_parent()
    wanted = pair.get_name() + (" down" if index == 0 else " up")
    if node.get_name() != wanted or pair.get_child_count() != 2:
        fail("arrow %r is child %d of %d of %r" % (node.get_name(), index,
                                                    pair.get_child_count(), pair.get_name()))
    if node.get_description() != pair.get_description() or not node.get_description():
        fail("arrow %r tells %r" % (node.get_name(), node.get_description()))
    by_arrow[node.get_name()] = node
up = by_arrow.get("Music EQ band 1 gain up")
if up is None:
    fail("no arrow 'Music EQ band 1 gain up'")
elif gain is not None:
    if Atspi.Action.get_n_actions(up) < 1 or Atspi.Action.get_action_name(up, 0) != "Press":
        fail("arrow 'Music EQ band 1 gain up' has no Press action")
    else:
        Atspi.Action.do_action(up, 0)
        wait_for("gain after pressing its up arrow", gain.get_description, "3.2 dB")

if failures:
    sys.exit(1)
print("accessibility: lists, sliders and spin arrows read as the window shows them")
