#!/usr/bin/python3
"""What a screen reader gets from the real tremvik over AT-SPI.

Listens on the accessibility bus as a screen reader does (pyatspi), drives the
program by keyboard (xdotool) and checks: the window is a dialog, each box
says what goes into it, captions label the boxes below them, labels are heard
as words and the usage is the window's description; after Enter in
the price box the focused box carries the four results as the text of one
description change (what a screen reader speaks), the focus staying; after
Clear the same on the Clear button; and a paste of a mebibyte hands the screen
reader no more than the box holds.

    screen_reader_check.py path/to/tremvik SCRATCH_DIRECTORY

Needs DISPLAY, DBUS_SESSION_BUS_ADDRESS and a running AT-SPI bus, which
screen_reader_test.sh provides, and a directory to write in.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

import facts

LONGEST_BOX_TEXT = 32767
# The names, captions and figures as the build wrote them (TREMVIK_FACTS).
FACTS = facts.load()
EXAMPLE = [typed["text"] for typed in FACTS["example"]["typed"]]
HEARD_AFTER_EXAMPLE = FACTS["example"]["heard"]
HEARD_AFTER_CLEAR = FACTS["example"]["heardCleared"]
TEXT1 = facts.control(FACTS, "Text1")
TEXT6 = facts.control(FACTS, "Text6")
PRICE = facts.control(FACTS, "Text12")
# The boxes under a caption, and the caption as a reader names it (the
# amount's is spread by spaces on screen and heard as its box).
CAPTIONED = [(facts.control(FACTS, label["captions"])["accessibleName"],
              facts.spoken_name(FACTS, label["name"]))
             for label in FACTS["controls"] if label["captions"]]
CALCULATE, CLEAR = [next(c["text"] for c in FACTS["controls"] if c["action"] == action)
                    for action in ("calculate", "clear")]
# The usage text as a reader says it, and what a screen reader reads out as
# words at its usual punctuation level.
USAGE = FACTS["usage"]["spoken"]
READ_OUT = ["：", ":", "（", "）", "(", ")", "。"]

failures = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    failures.append(message)


class Events:
    """Every event of the kinds a screen reader follows, in arrival order."""

    KINDS = ["object:property-change:accessible-description",
             "object:state-changed:focused",
             "object:text-changed:insert",
             "object:text-changed:delete"]

    def __init__(self):
        self.seen = []
        for kind in self.KINDS:
            pyatspi.Registry.registerEventListener(self._note, kind)

    def _note(self, event):
        try:
            source = event.source.name
        except Exception:  # the object may be gone by now
            source = None
        self.seen.append((event.type, source, event.detail1, event.any_data))

    def since(self, mark):
        return self.seen[mark:]


def pump(seconds):
    """Lets the events come in for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(predicate, seconds=10.0):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        found = predicate()
        if found:
            return found
        time.sleep(0.02)
    return None


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def find_application():
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == "Tremvik":
            return application
    return None


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def by_name(window, name, role):
    for each in descendants(window):
        if each.name == name and each.getRole() == role:
            return each
    return None


def relation_targets(accessible, relation_type):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def description_changes(events, source=None):
    return [(name, data) for kind, name, _, data in events
            if kind == "object:property-change:accessible-description"
            and (source is None or name == source)]


def gained_focus(events):
    return [name for kind, name, detail, _ in events
            if kind == "object:state-changed:focused" and detail == 1]


def check_the_tree(window):
    if window.getRole() != pyatspi.ROLE_DIALOG:
        fail("the window's role is %s, not dialog" % window.getRoleName())
    text1 = by_name(window, TEXT1["accessibleName"], pyatspi.ROLE_TEXT)
    if text1 is None:
        fail("no text box named %s" % TEXT1["accessibleName"])
    elif text1.description != TEXT1["description"]:
        fail("%s is described as «%s»" % (TEXT1["accessibleName"], text1.description))
    text6 = by_name(window, TEXT6["accessibleName"], pyatspi.ROLE_TEXT)
    if text6 is None or text6.description != TEXT6["unit"]:
        fail("%s does not say %s" % (TEXT6["accessibleName"], TEXT6["unit"]))
    for box, caption in CAPTIONED:
        target = by_name(window, box, pyatspi.ROLE_TEXT)
        if target is None:
            fail("no text box named %s" % box)
            continue
        labels = relation_targets(target, pyatspi.RELATION_LABELLED_BY)
        if labels != [caption]:
            fail("%s is labelled by %s, not «%s»" % (box, labels, caption))


def check_labels_are_words(window):
    """Labels are heard as words, and the usage as the window opens."""
    for label in descendants(window):
        if label.getRole() != pyatspi.ROLE_LABEL:
            continue
        read_out = [mark for mark in READ_OUT if mark in label.name]
        if read_out or "  " in label.name:
            fail("the label «%s» is heard with %s" % (label.name, read_out or "a run of spaces"))
    if window.description != USAGE:
        fail("the window is described as «%s» as it opens" % window.description)
    if not any(label.name == USAGE for label in descendants(window)
               if label.getRole() == pyatspi.ROLE_LABEL):
        fail("no label is heard as the usage text")


def check_results_are_heard(events, window):
    # The focus starts in Text1; Tab walks through the lines and the price.
    for value in EXAMPLE:
        xdotool("type", "--delay", "20", value)
        if value != EXAMPLE[-1]:
            xdotool("key", "Tab")
    pump(0.5)
    mark = len(events.seen)
    xdotool("key", "Return")
    heard = wait_for(lambda: description_changes(events.since(mark)))
    pump(0.5)
    after_enter = events.since(mark)
    changes = description_changes(after_enter)
    if changes != [(PRICE["accessibleName"], HEARD_AFTER_EXAMPLE)]:
        fail("after Enter in the price box the description changes were %r" % changes)
    if gained_focus(after_enter):
        fail("Enter moved the focus to %r" % gained_focus(after_enter))
    price = by_name(window, PRICE["accessibleName"], pyatspi.ROLE_TEXT)
    if price is None or not price.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the price box lost the focus")
    if heard is None:
        return

    # Tab on: the new focus is told first, then the price box says what it
    # is for again, which a screen reader leaves unsaid for an object it has
    # left.
    mark = len(events.seen)
    xdotool("key", "Tab")
    wait_for(lambda: description_changes(events.since(mark), PRICE["accessibleName"]))
    order = [(kind, name) for kind, name, detail, _ in events.since(mark)
             if (kind == "object:state-changed:focused" and detail == 1)
             or kind == "object:property-change:accessible-description"]
    expected = [("object:state-changed:focused", CALCULATE),
                ("object:property-change:accessible-description", PRICE["accessibleName"])]
    if order != expected:
        fail("after Tab from the price box the events were %r" % order)
    if description_changes(events.since(mark)) != [(PRICE["accessibleName"], PRICE["description"])]:
        fail("the price box did not get its own description back: %r"
             % description_changes(events.since(mark)))

    # Tab to Clear and press it with Space: the button is told.
    xdotool("key", "Tab")
    pump(0.3)
    mark = len(events.seen)
    xdotool("key", "space")
    wait_for(lambda: description_changes(events.since(mark)))
    pump(0.3)
    changes = description_changes(events.since(mark))
    if changes != [(CLEAR, HEARD_AFTER_CLEAR)]:
        fail("after Clear the description changes were %r" % changes)


def check_a_long_paste(events, window, session_dir):
    # Back from the Clear button to Text1.
    for _ in range(10):
        xdotool("key", "shift+Tab")
    pump(0.3)
    path = os.path.join(session_dir, "mebibyte.txt")
    with open(path, "w", encoding="ascii") as text:
        text.write("7" * (1 << 20))
    # -quiet keeps xclip in the foreground, serving the clipboard until it
    # is ended by its process id.
    server = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", path],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        pump(0.5)
        mark = len(events.seen)
        xdotool("key", "ctrl+v")
        wait_for(lambda: [e for e in events.since(mark)
                          if e[0] == "object:text-changed:insert"], seconds=20)
        pump(1.0)
    finally:
        server.terminate()
        server.wait()
    handed = [len(data) for kind, name, _, data in events.since(mark)
              if kind.startswith("object:text-changed") and isinstance(data, str)]
    if not handed:
        fail("the paste raised no text change")
    elif max(handed) > LONGEST_BOX_TEXT:
        fail("a screen reader was handed %d characters of a paste" % max(handed))
    text1 = by_name(window, TEXT1["accessibleName"], pyatspi.ROLE_TEXT)
    if text1 is None or text1.queryText().characterCount != LONGEST_BOX_TEXT:
        fail("Text1 does not hold the longest text a box takes")


def main():
    binary, session_dir = sys.argv[1], sys.argv[2]
    events = Events()
    log = open(os.path.join(session_dir, "tremvik.log"), "w")
    program = subprocess.Popen([binary], stdout=log, stderr=subprocess.STDOUT,
                               env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^Tremvik$"], capture_output=True, text=True)
        window_id = found.stdout.split()[0] if found.stdout.split() else None
        if window_id is None:
            fail("the Tremvik window did not appear")
            return 1
        # There is no window manager to give it the keyboard.
        xdotool("windowfocus", "--sync", window_id)
        application = wait_for(find_application)
        if application is None:
            fail("Tremvik did not appear on the accessibility bus")
            return 1
        window = wait_for(lambda: next((w for w in application
                                        if w is not None and w.name == "Tremvik"), None))
        if window is None:
            fail("Tremvik's window is not on the accessibility bus")
            return 1
        # Keys typed before Text1 has the focus could go astray.
        def text1_focused():
            text1 = by_name(window, TEXT1["accessibleName"], pyatspi.ROLE_TEXT)
            return text1 is not None and text1.getState().contains(pyatspi.STATE_FOCUSED)
        if not wait_for(text1_focused):
            fail("Text1 does not have the focus at the start")
            return 1
        check_the_tree(window)
        check_labels_are_words(window)
        check_results_are_heard(events, window)
        check_a_long_paste(events, window, session_dir)
    finally:
        program.terminate()
        program.wait()
        log.close()
    if failures:
        with open(os.path.join(session_dir, "tremvik.log")) as output:
            sys.stderr.write(output.read())
        return 1
    print("PASS: the results were heard on the focused box and on Clear, the focus stayed, "
          "names, captions, labels as words, the usage and the dialog role are there, and a "
          "paste handed over at most "
          "%d characters" % LONGEST_BOX_TEXT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
