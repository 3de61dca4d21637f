#!/usr/bin/python3
"""What Orca says for the real tremvik, step by step, as a blind user hears it.

Plays a table of steps (keys pressed, or a program started) and after each
waits for the speech to settle, then checks what was heard against what the
step must say and must not say. Twice: with Orca running before the program
starts, and with Orca started while the program is already open. Prints the
transcript (step, then what was heard) and, last, "N passed, N failed".

    orca_check.py path/to/tremvik RUN_DIRECTORY

Needs what orca_test.sh sets up: DISPLAY with a window manager, the D-Bus
session with its accessibility bus, SPEECHD_ADDRESS of a speech-dispatcher
whose module writes every utterance, one a line, to RUN_DIRECTORY/spoken.txt.
"""

import os
import re
import subprocess
import sys
import time

import facts

# The names, captions and figures as the build wrote them (TREMVIK_FACTS).
FACTS = facts.load()
# Each control in Tab order, by what a reader calls it, with what it shows
# after the worked example (nothing for a button).
CYCLE = [(facts.spoken_name(FACTS, name), FACTS["example"]["shown"].get(name))
         for name in FACTS["tabOrder"]]
SPOKEN = [name for name, _ in CYCLE]
EXAMPLE = [(typed["text"], facts.spoken_name(FACTS, typed["name"]))
           for typed in FACTS["example"]["typed"]]
# speech-dispatcher hands the sentence's full-width commas on as ASCII ones.
AFTER_EXAMPLE = FACTS["example"]["heard"].replace("，", ",")
AFTER_CLEAR = FACTS["example"]["heardCleared"].replace("，", ",")
# The usage text's and the overflow message's clauses, as a reader says them.
USAGE = FACTS["usage"]["spoken"].split("，")
OVERFLOW = FACTS["overflow"]["spoken"].split("，")
# Words speech-dispatcher puts in for punctuation: none of them may come
# from the program's own texts.
PUNCTUATION_WORDS = ["括号", "冒号", "句号", "顿号", "逗号", "点号"]
# Orca's word for the Tab key, heard as the key's echo.
TAB = "制表符"
# What Orca says when the text of the box it is on is no longer selected.
DESELECTED = "取消选中"
# A bounded wait for the first word after a step, and the silence that ends it.
FIRST_WORD_SECONDS = 6.0
SETTLED_SECONDS = 0.8
LONGEST_STEP_SECONDS = 12.0


class Speech:
    """What the recording module has written so far, one utterance a line."""

    def __init__(self, path):
        self.path = path

    def lines(self):
        with open(self.path, encoding="utf-8", errors="replace") as spoken:
            return [line.rstrip("\n") for line in spoken]

    def settle(self, mark):
        """Waits until something new is said and then nothing for a while."""
        start = time.monotonic()
        count = len(self.lines())
        changed = start
        while time.monotonic() - start < LONGEST_STEP_SECONDS:
            time.sleep(0.1)
            now = len(self.lines())
            if now != count:
                count, changed = now, time.monotonic()
                continue
            quiet = time.monotonic() - changed
            if count > mark and quiet >= SETTLED_SECONDS:
                break
            if count == mark and time.monotonic() - start >= FIRST_WORD_SECONDS:
                break
        return self.lines()[mark:]


def heard_text(lines):
    """The utterances of a step as one text, as a listener follows them.

    speech-dispatcher parts a number at its decimal point ("0 .4000") for the
    synthesizer, which reads it as one number; it is joined again here."""
    text = " | ".join(line.strip() for line in lines if line.strip())
    return re.sub(r"(\d) \.(\d)", r"\1.\2", text)


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.transcript = []

    def check(self, label, ok, why):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL: %s: %s" % (label, why), file=sys.stderr)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def reader_switch(on):
    """What the desktop's screen-reader switch sets for every program."""
    value = "true" if on else "false"
    for prop in ["IsEnabled", "ScreenReaderEnabled"]:
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                        "string:org.a11y.Status", "string:" + prop, "variant:boolean:" + value],
                       check=True, stdout=subprocess.DEVNULL)


class Session:
    def __init__(self, binary, run_dir, speech, results, name):
        self.binary = binary
        self.run_dir = run_dir
        self.speech = speech
        self.results = results
        self.name = name
        self.orca = None
        self.program = None
        self.logs = []

    def log(self, what):
        path = os.path.join(self.run_dir, "%s-%s.log" % (self.name, what))
        handle = open(path, "w")
        self.logs.append(handle)
        return handle

    def start_orca(self):
        reader_switch(True)
        arguments = ["orca", "--replace", "-u", os.path.join(self.run_dir, "orca-settings")]
        if os.environ.get("TREMVIK_ORCA_DEBUG"):
            arguments += ["--debug-file", os.path.join(self.run_dir, self.name + "-orca.debug")]
        self.orca = subprocess.Popen(arguments, stdout=self.log("orca"), stderr=subprocess.STDOUT)

    def start_program(self):
        self.program = subprocess.Popen([self.binary], stdout=self.log("tremvik"),
                                        stderr=subprocess.STDOUT,
                                        env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        found = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", "^Tremvik$"], capture_output=True, text=True)
        window = found.stdout.split()[0] if found.stdout.split() else None
        if window is None:
            raise RuntimeError("the Tremvik window did not appear")
        for _ in range(100):
            subprocess.run(["xdotool", "windowactivate", window], stderr=subprocess.DEVNULL)
            time.sleep(0.1)
            active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True,
                                    text=True).stdout.strip()
            if active == window:
                return
        raise RuntimeError("the Tremvik window did not take the keyboard")

    def step(self, label, action, hear=(), figure=None, exactly=None):
        """Runs `action`, waits for the speech and checks it.

        hear: texts that must be heard; figure: the figure the focused box
        shows, which must be heard whole and never cut short; exactly: the
        one utterance that must be heard as it is."""
        mark = len(self.speech.lines())
        action()
        text = heard_text(self.speech.settle(mark))
        self.results.transcript.append("%-8s %-26s → %s" % (self.name, label, text or "(nothing)"))
        where = "%s, %s" % (self.name, label)
        self.results.check(where, bool(text), "nothing was heard")
        # A name is heard the same with or without the spaces of a caption.
        for each in hear:
            self.results.check(where, each.replace(" ", "") in text.replace(" ", ""),
                               "«%s» was not heard in «%s»" % (each, text))
        if exactly is not None:
            self.results.check(where, exactly in text.split(" | "),
                               "«%s» was not heard as one utterance: «%s»" % (exactly, text))
        if figure is not None:
            # The figures heard, leaving out the numbers of the boxes' names.
            numbers = re.findall(r"\d+(?:\.\d+)?", re.sub(r"第\d行|因子\d", "", text))
            cut = [n for n in numbers if figure.startswith(n) and n != figure]
            self.results.check(where, figure in numbers, "the figure %s was not heard whole in «%s»"
                               % (figure, text))
            self.results.check(where, not cut, "a cut figure %s was heard for %s" % (cut, figure))
            self.results.check(where, numbers.count(figure) == 1,
                               "the figure %s was heard %d times in «%s»"
                               % (figure, numbers.count(figure), text))
            # The line Orca reads at the caret, selected as Tab leaves it.
            lines = [part for part in text.split(" | ") if part.endswith("已选中.")]
            self.results.check(where, all(figure in line for line in lines),
                               "the box's line was heard as %s, not %s" % (lines, figure))
        bare = [part for part in text.split(" | ") if part == TAB]
        if label.startswith(("Tab", "Shift+Tab")):
            rest = text.replace(TAB, "").replace("|", "").strip()
            self.results.check(where, rest != "", "only «%s» was heard: %s" % (TAB, bare))
        # The box being left is no news: its selection goes without a word.
        self.results.check(where, DESELECTED not in text,
                           "«%s» was heard in «%s»" % (DESELECTED, text))
        said = [word for word in PUNCTUATION_WORDS if word in text]
        self.results.check(where, not said, "punctuation read aloud: %s in «%s»" % (said, text))
        return text

    def key(self, *keys):
        return lambda: xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        return lambda: xdotool("type", "--delay", "60", text)

    def stop(self):
        for process in [self.program, self.orca]:
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        for handle in self.logs:
            handle.close()


def orca_first(session):
    """Orca is running when the program starts: the whole form, once round."""
    s = session
    s.step("Orca starts", s.start_orca)
    s.step("the program starts", s.start_program,
           hear=[FACTS["program"], "对话框", USAGE[1], SPOKEN[0]])
    for i, (value, name) in enumerate(EXAMPLE):
        if i > 0:
            s.step("Tab to " + name, s.key("Tab"), hear=[name])
        s.step("type " + value, s.type(value), hear=[value[-1]])
    s.step("Enter", s.key("Return"), exactly=AFTER_EXAMPLE)
    # On from the price over the buttons and the results, and the second
    # visit of the first two boxes, one of them of one character.
    price = len(EXAMPLE) - 1
    for name, figure in CYCLE[price + 1:] + CYCLE[:2]:
        s.step("Tab to " + name, s.key("Tab"), hear=[name], figure=figure)
    # Back round to the button that clears, which Space presses.
    clear = FACTS["tabOrder"].index(next(c["name"] for c in FACTS["controls"]
                                         if c["action"] == "clear"))
    back = SPOKEN[:1] + SPOKEN[:clear - 1:-1]
    for name in back:
        s.step("Shift+Tab to " + name, s.key("shift+Tab"), hear=[name])
    s.step("Space on " + SPOKEN[clear], s.key("space"), exactly=AFTER_CLEAR)
    # Back to the first box over the buttons and the price box; an overflow.
    for name in SPOKEN[clear - 1::-1]:
        s.step("Shift+Tab to " + name, s.key("shift+Tab"), hear=[name])
    s.step("type 1e400", s.type("1e400"), hear=["0"])
    s.step("Enter", s.key("Return"), hear=[OVERFLOW[0], OVERFLOW[-1]])
    s.step("Enter on " + FACTS["overflow"]["button"], s.key("Return"), hear=[SPOKEN[0]])


def orca_after(session):
    """The program is open before any screen reader runs; then Orca starts."""
    s = session
    reader_switch(False)
    s.start_program()
    s.step("Orca starts", s.start_orca)
    s.step("Tab to " + SPOKEN[1], s.key("Tab"), hear=[SPOKEN[1]])
    s.step("type 20", s.type("20"), hear=["0"])
    s.step("Tab to " + SPOKEN[2], s.key("Tab"), hear=[SPOKEN[2]])
    s.step("Shift+Tab to " + SPOKEN[1], s.key("shift+Tab"), hear=[SPOKEN[1]], figure="20")


def main():
    binary, run_dir = sys.argv[1], sys.argv[2]
    speech = Speech(os.path.join(run_dir, "spoken.txt"))
    results = Results()
    for name, play in [("before", orca_first), ("after", orca_after)]:
        session = Session(binary, run_dir, speech, results, name)
        try:
            play(session)
        except (RuntimeError, subprocess.CalledProcessError) as error:
            results.check(name, False, str(error))
        finally:
            session.stop()
    print("\n".join(results.transcript))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
