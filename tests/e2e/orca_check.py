#!/usr/bin/python3
"""What Orca says for the real tremvik, step by step, as a blind user hears it.

Plays a table of steps (keys pressed, or a program started) and after each
waits for the speech to settle, then checks what was heard against what the
step must say and must not say. Twice: with Orca running before the program
starts, and with Orca started while the program is already open. The same
table serves the window and the page in Chromium, which must be heard alike
but for the browser's own words. Prints the transcript (step, then what was
heard) and, last, "N passed, N failed".

    orca_check.py path/to/tremvik RUN_DIRECTORY
    orca_check.py --page SITE_FOLDER RUN_DIRECTORY

Needs what orca_test.sh sets up: DISPLAY with a window manager, the D-Bus
session with its accessibility bus, SPEECHD_ADDRESS of a speech-dispatcher
whose module writes every utterance, one a line, to RUN_DIRECTORY/spoken.txt.

Orca runs in a user and PID namespace of its own, so that it sees no other
Orca of the machine's user: it would end them (--replace) or refuse to start.
A process named orca outside it stands for a screen reader already running
and must outlive the test.
"""

import json
import os
import re
import shutil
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
# The usage text's clauses, as a reader says them.
USAGE = FACTS["usage"]["spoken"].split("，")
# The overflow message as speech-dispatcher hands it on, commas and all.
OVERFLOW_SPOKEN = FACTS["overflow"]["spoken"].replace("，", ",")
# Words speech-dispatcher puts in for punctuation: none of them may come
# from the program's own texts.
PUNCTUATION_WORDS = ["括号", "冒号", "句号", "顿号", "逗号", "点号"]
# Orca's word for a live region or status bar; the window has none, and an
# empty one read out is noise.
STATUS_BAR = "状态栏"
# Orca's words for the Tab and the left Shift key, heard as the keys' echo.
TAB = "制表符"
SHIFT = "左 Shift"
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


def in_own_namespace(arguments):
    """The command in a user and PID namespace of its own, with its own
    /proc: what it looks for by name (Orca's --replace ends every other Orca
    it finds) is only its own, and killing the namespace's first process
    (--kill-child) ends everything in it."""
    return ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
            "--kill-child"] + arguments


def stop_process(process, signal_first=True):
    if process is None or process.poll() is not None:
        return
    if signal_first:
        process.terminate()
        try:
            process.wait(timeout=10)
            return
        except subprocess.TimeoutExpired:
            pass
    process.kill()
    process.wait()


class Window:
    """The built tremvik, through Qt's xcb platform."""

    title = "^%s$" % re.escape(FACTS["window"]["title"])
    # What Orca says of the window as it opens, beside the program's texts.
    opening_words = ["对话框"]
    # Orca's own words about the target, which may carry punctuation words.
    own_utterances = []
    # Typing over a selected text says nothing of the selection going.
    typing_over_selection_deselects = False

    @staticmethod
    def where_am_i(name):
        """What where-am-I must say on a box beside its figure: its name."""
        return [name]

    def __init__(self, binary):
        self.binary = binary
        self.processes = []

    def start(self, session):
        self.processes = [subprocess.Popen([self.binary], stdout=session.log("tremvik"),
                                           stderr=subprocess.STDOUT,
                                           env=dict(os.environ, QT_QPA_PLATFORM="xcb"))]

    def stop(self):
        for process in self.processes:
            stop_process(process)
        self.processes = []


class Page:
    """The site in Debian's Chromium, its accessibility on, with a profile of
    its own, served on 127.0.0.1 by python3's own server on a free port."""

    # The page's title, which starts with the program's name, then the
    # browser's.
    title = "^%s.* - Chromium$" % re.escape(FACTS["program"])
    # The page is a dialog for readers, as the window is.
    opening_words = ["对话框"]
    # Orca's own news of the page loading: "载入 Tremvik 完成。", whose full
    # stop speech-dispatcher reads out.
    own_utterances = [re.compile(r"^载入 .* 完成")]
    # Orca 43's web script says «文本已取消选中» as the first key typed
    # replaces a selected text: true news of the box the user is in, told
    # by the reader from the browser's own selection event.
    typing_over_selection_deselects = True

    @staticmethod
    def where_am_i(name):
        """Orca 43's web script leaves a name and a description out where its
        caret was already in the object, which for where-am-I in a box it
        always is (scripts/web/speech_generator.py, priorObj == obj): the
        page cannot make it say the box's name there, only the figure."""
        return []

    def __init__(self, site):
        self.site = site
        self.processes = []

    def start(self, session):
        server = subprocess.Popen([sys.executable, "-u", "-m", "http.server", "--bind",
                                   "127.0.0.1", "0"], cwd=self.site, stdout=subprocess.PIPE,
                                  stderr=session.log("server"), text=True)
        self.processes = [server]
        found = re.search(r"port (\d+)", server.stdout.readline())
        if not found:
            raise RuntimeError("the static server did not say its port")
        profile = os.path.join(session.run_dir, session.name + "-chromium-profile")
        # A page in Chinese in a browser that speaks another language: no
        # offer to translate it, which would come up in the reader's way.
        os.makedirs(os.path.join(profile, "Default"), exist_ok=True)
        with open(os.path.join(profile, "Default", "Preferences"), "w") as preferences:
            json.dump({"translate": {"enabled": False}}, preferences)
        arguments = ["chromium", "--force-renderer-accessibility", "--user-data-dir=" + profile,
                     "--no-first-run", "--no-default-browser-check", "--disable-sync",
                     "--disable-background-networking", "--disable-component-update",
                     "--password-store=basic", "--disable-gpu", "--window-size=1000,700",
                     "http://127.0.0.1:%s/" % found.group(1)]
        # Chromium refuses to run as root inside its sandbox.
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self.processes.insert(0, subprocess.Popen(arguments, stdout=session.log("chromium"),
                                                  stderr=subprocess.STDOUT))

    def stop(self):
        for process in self.processes:
            stop_process(process)
        self.processes = []


class Session:
    def __init__(self, target, run_dir, speech, results, name):
        self.target = target
        self.run_dir = run_dir
        self.speech = speech
        self.results = results
        self.name = name
        self.orca = None
        self.logs = []

    def log(self, what):
        path = os.path.join(self.run_dir, "%s-%s.log" % (self.name, what))
        handle = open(path, "w")
        self.logs.append(handle)
        return handle

    def start_orca(self):
        reader_switch(True)
        # The namespace's first process ends with the unshare that started
        # it, and takes every process in it along.
        arguments = ["unshare", "--map-current-user", "--pid", "--fork", "--mount-proc",
                     "--kill-child", "orca", "-u", os.path.join(self.run_dir, "orca-settings")]
        if os.environ.get("TREMVIK_ORCA_DEBUG"):
            arguments += ["--debug-file", os.path.join(self.run_dir, self.name + "-orca.debug")]
        self.orca = subprocess.Popen(in_own_namespace(arguments), stdout=self.log("orca"),
                                     stderr=subprocess.STDOUT)

    def start_program(self):
        self.target.start(self)
        found = subprocess.run(["timeout", "30", "xdotool", "search", "--sync", "--onlyvisible",
                                "--name", self.target.title], capture_output=True, text=True)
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

    def step(self, label, action, hear=(), figure=None, exactly=None, once=None, only=None,
             never=(), over_selection=False):
        """Runs `action`, waits for the speech and checks it.

        hear: texts that must be heard; figure: the figure the focused box
        shows, which must be heard whole and never cut short; exactly: the
        one utterance that must be heard as it is, and once; once: a text
        that must be heard within one utterance, and once; only: the
        utterances that may be heard, and nothing else; never: texts that
        must not be heard; over_selection: the step types over a selected
        text."""
        mark = len(self.speech.lines())
        action()
        text = heard_text(self.speech.settle(mark))
        self.results.transcript.append("%-12s %-26s → %s" % (self.name, label, text or "(nothing)"))
        where = "%s, %s" % (self.name, label)
        utterances = text.split(" | ")
        self.results.check(where, bool(text), "nothing was heard")
        # A name is heard the same with or without the spaces of a caption.
        for each in hear:
            self.results.check(where, each.replace(" ", "") in text.replace(" ", ""),
                               "«%s» was not heard in «%s»" % (each, text))
        for each in never:
            self.results.check(where, each.replace(" ", "") not in text.replace(" ", ""),
                               "«%s» was heard in «%s»" % (each, text))
        if exactly is not None:
            self.results.check(where, utterances.count(exactly) == 1,
                               "«%s» was not heard once as one utterance: «%s»" % (exactly, text))
            self.results.check(where, text.count(exactly) == 1,
                               "«%s» was heard more than once: «%s»" % (exactly, text))
        if once is not None:
            self.results.check(where, text.count(once) == 1 and
                               any(once in part for part in utterances),
                               "«%s» was not heard once, whole: «%s»" % (once, text))
        if only is not None:
            others = [part for part in utterances if part not in only]
            self.results.check(where, not others, "heard beside %s: %s" % (only, others))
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
            lines = [part for part in utterances if part.endswith("已选中.")]
            self.results.check(where, all(figure in line for line in lines),
                               "the box's line was heard as %s, not %s" % (lines, figure))
        bare = [part for part in utterances if part == TAB]
        if label.startswith(("Tab", "Shift+Tab")):
            rest = text.replace(TAB, "").replace("|", "").strip()
            self.results.check(where, rest != "", "only «%s» was heard: %s" % (TAB, bare))
        # The box being left is no news: its selection goes without a word.
        deselects = over_selection and self.target.typing_over_selection_deselects
        self.results.check(where, deselects or DESELECTED not in text,
                           "«%s» was heard in «%s»" % (DESELECTED, text))
        programs = " | ".join(part for part in utterances
                             if not any(own.match(part) for own in self.target.own_utterances))
        said = [word for word in PUNCTUATION_WORDS if word in programs]
        self.results.check(where, not said, "punctuation read aloud: %s in «%s»" % (said, text))
        self.results.check(where, STATUS_BAR not in text,
                           "«%s» was heard in «%s»" % (STATUS_BAR, text))
        return text

    def key(self, *keys):
        return lambda: xdotool("key", "--delay", "60", *keys)

    def type(self, text):
        return lambda: xdotool("type", "--delay", "60", text)

    def stop(self):
        self.target.stop()
        # Orca's namespace ends with its first process.
        stop_process(self.orca, signal_first=False)
        for handle in self.logs:
            handle.close()


def orca_first(session):
    """Orca is running when the program starts: the whole form, once round."""
    s = session
    s.step("Orca starts", s.start_orca)
    s.step("the program starts", s.start_program,
           hear=[FACTS["program"], *s.target.opening_words, USAGE[1], SPOKEN[0]])
    for i, (value, name) in enumerate(EXAMPLE):
        if i > 0:
            s.step("Tab to " + name, s.key("Tab"), hear=[name])
        s.step("type " + value, s.type(value), hear=[value[-1]])
    s.step("Enter", s.key("Return"), exactly=AFTER_EXAMPLE)
    # The same results again are news all the same.
    s.step("Enter again", s.key("Return"), exactly=AFTER_EXAMPLE)
    # An overflow in the box that holds the results: the message is heard,
    # and on the way back the box says what it is, not a figure gone.
    price = len(EXAMPLE) - 1
    price_text, price_name = EXAMPLE[price]
    price_box = facts.control(FACTS, FACTS["example"]["typed"][price]["name"])
    # Figures of the results sentence the box held, which no longer hold.
    before = [FACTS["example"]["shown"][name] for name in ("Text11", "Text13")]
    s.step("Ctrl+A", s.key("ctrl+a"), hear=["已选中"])
    s.step("type 1e400", s.type("1e400"), hear=["0"], over_selection=True)
    s.step("Enter", s.key("Return"), once=OVERFLOW_SPOKEN, never=before)
    s.step("Enter on " + FACTS["overflow"]["button"], s.key("Return"),
           hear=[price_name, price_box["description"]], never=before + [USAGE[1]])
    s.step("where am I", s.key("KP_Enter"), hear=s.target.where_am_i(price_name), never=before)
    s.step("Ctrl+A", s.key("ctrl+a"), hear=["已选中"])
    s.step("type " + price_text, s.type(price_text), hear=[price_text[-1]],
           over_selection=True)
    s.step("Enter", s.key("Return"), exactly=AFTER_EXAMPLE, never=[OVERFLOW_SPOKEN])
    # On from the price over the buttons and the results; where-am-I on the
    # last result; the second visit of the first two boxes, one of them of
    # one character.
    for name, figure in CYCLE[price + 1:]:
        s.step("Tab to " + name, s.key("Tab"), hear=[name], figure=figure)
    last, last_figure = CYCLE[-1]
    s.step("where am I on " + last, s.key("KP_Enter"), hear=s.target.where_am_i(last),
           figure=last_figure)
    for name, figure in CYCLE[:2]:
        s.step("Tab to " + name, s.key("Tab"), hear=[name], figure=figure)
    # Back round to the button that clears, which Space presses, twice.
    clear = FACTS["tabOrder"].index(next(c["name"] for c in FACTS["controls"]
                                         if c["action"] == "clear"))
    back = SPOKEN[:1] + SPOKEN[:clear - 1:-1]
    for name in back:
        s.step("Shift+Tab to " + name, s.key("shift+Tab"), hear=[name])
    s.step("Space on " + SPOKEN[clear], s.key("space"), exactly=AFTER_CLEAR)
    s.step("Space on " + SPOKEN[clear] + " again", s.key("space"), exactly=AFTER_CLEAR)
    # Back to the first box over the buttons and the price box; an overflow.
    for name in SPOKEN[clear - 1::-1]:
        s.step("Shift+Tab to " + name, s.key("shift+Tab"), hear=[name])
    s.step("type 1e400", s.type("1e400"), hear=["0"])
    # The message is heard once, then the box it came from with its figure,
    # not the usage text again; each time. Tab stays in the message, on its
    # one button.
    button = FACTS["overflow"]["button"]
    for again in ["", " again"]:
        s.step("Enter" + again, s.key("Return"), hear=[button], once=OVERFLOW_SPOKEN)
        s.step("in the message, Tab", s.key("Tab"), only=[TAB, button + " 按钮."])
        s.step("in the message, Shift+Tab", s.key("shift+Tab"),
               only=[SHIFT, TAB, button + " 按钮."])
        s.step("Enter on " + button, s.key("Return"), hear=[SPOKEN[0], "1e400"],
               never=[USAGE[1]])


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


def start_bystander(run_dir):
    """A process named orca, as the machine's user's own screen reader."""
    bystander = os.path.join(run_dir, "orca")
    shutil.copy("/bin/sleep", bystander)
    return subprocess.Popen([bystander, "600"])


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--page":
        target, kind, run_dir = Page(sys.argv[2]), "page", sys.argv[3]
    elif len(sys.argv) == 3:
        target, kind, run_dir = Window(sys.argv[1]), "window", sys.argv[2]
    else:
        print(__doc__, file=sys.stderr)
        return 2
    speech = Speech(os.path.join(run_dir, "spoken.txt"))
    results = Results()
    bystander = start_bystander(run_dir)
    for name, play in [("before", orca_first), ("after", orca_after)]:
        session = Session(target, run_dir, speech, results, "%s-%s" % (kind, name))
        try:
            play(session)
        except (RuntimeError, subprocess.CalledProcessError) as error:
            results.check(name, False, str(error))
        finally:
            session.stop()
    results.check("the machine's Orca", bystander.poll() is None,
                  "a screen reader outside the test was ended")
    bystander.terminate()
    bystander.wait()
    print("\n".join(results.transcript))
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
