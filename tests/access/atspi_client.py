#!/usr/bin/python3
"""A screen reader's view of the app: a real AT-SPI client (pyatspi) drives
the window through the accessibility bus alone. It finds the app, lists the
title screen's buttons, presses Start through its action and sees the
chooser, and plays a four-option quiz through actions in one language,
checking the names against the language's PO file (as written, not shaped)
and that no answer option says what it shows before the answer is given.

    atspi_client.py RESIDUE PO_FOLDER LANGUAGE DUMP_FOLDER

Run inside a session bus on an X display (run-on-own-display.sh dbus-run-session --).
Writes the tree of the title, a quiz question and the results to
DUMP_FOLDER/LANGUAGE-*.txt."""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

RESIDUE, PO_FOLDER, LANGUAGE, DUMP_FOLDER = sys.argv[1:5]
PO_CODES = {"English": None, "Arabic": "ar"}
# Arabic shaped for display: the presentation forms must never reach a screen reader.
PRESENTATION_FORMS = re.compile("[\ufb50-\ufdff\ufe70-\ufeff]")
TIMEOUT = 20.0
# The digits each language writes its numbers in.
DIGITS = {"English": str.maketrans("", ""), "Arabic": str.maketrans("0123456789", "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669")}
AMINO_ACIDS = ("alanine", "arginine", "asparagine", "asparticAcid", "cysteine", "glutamicAcid", "glutamine", "glycine",
               "histidine", "isoleucine", "leucine", "lysine", "methionine", "phenylalanine", "proline", "serine",
               "threonine", "tryptophan", "tyrosine", "valine")


def fail(message):
    print(f"FAIL ({LANGUAGE}): {message}", flush=True)
    raise SystemExit(1)


def po_texts(language):
    """The language's texts by field: msgstr of the PO file, msgid for English."""
    code = PO_CODES[language]
    path = os.path.join(PO_FOLDER, f"{code}.po" if code else "residue.pot")
    texts, context, field = {}, None, None
    entry = {}
    def unquote(s):
        escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
        return re.sub(r'\\(.)', lambda m: escapes.get(m.group(1), m.group(1)), s.strip()[1:-1])
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        m = re.match(r'(msgctxt|msgid|msgstr) (".*")$', line)
        if m:
            field = m.group(1)
            entry[field] = unquote(m.group(2))
        elif line.startswith('"') and field:
            entry[field] += unquote(line)
        elif not line.strip():
            if "msgctxt" in entry:
                texts[entry["msgctxt"]] = entry["msgid"] if code is None else entry.get("msgstr", "")
            entry, field = {}, None
    if "msgctxt" in entry:
        texts[entry["msgctxt"]] = entry["msgid"] if code is None else entry.get("msgstr", "")
    return texts


T = po_texts(LANGUAGE)
said = []  # what the app announced, in order
app_process = None  # the app, once started


def on_event(event):
    source = event.source
    try:
        if source.getRole() == pyatspi.ROLE_NOTIFICATION and event.type.startswith("object:state-changed:showing"):
            said.append(source.name)
    except Exception:
        pass


def pump(seconds=0.05):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def wait_for(what, condition):
    end = time.time() + TIMEOUT
    while time.time() < end:
        pump()
        if app_process is not None and app_process.poll() is not None:
            fail(f"the app ended (status {app_process.returncode}) while waiting for {what}")
        try:
            found = condition()
        except Exception:
            found = None
        if found:
            return found
    fail(f"timed out waiting for {what}")


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "residue":
            return app
    return None


def nodes(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from nodes(child)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def named(window, role, name):
    for node in nodes(window):
        if node.getRole() == role and node.name == name and "showing" in states(node):
            return node
    return None


def sensitive(node):
    return node if node and "sensitive" in states(node) else None


def press(node, what):
    action = node.queryAction()
    if action.nActions < 1 or action.getName(0) != "press":
        fail(f"{what} has no press action")
    if not action.doAction(0):
        fail(f"{what} refused its press")


def dump(window, name):
    lines = []
    def walk(node, depth):
        role = node.getRoleName()
        text = f"{'  ' * depth}[{role}] \"{node.name}\""
        if node.description:
            text += f" ({node.description})"
        marks = [s for s in ("focused", "checked", "selected", "sensitive") if s in states(node)]
        if marks:
            text += " " + " ".join(marks)
        lines.append(text)
        for child in node:
            walk(child, depth + 1)
    walk(window, 0)
    with open(os.path.join(DUMP_FOLDER, f"{LANGUAGE}-{name}.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    for line in lines:
        if PRESENTATION_FORMS.search(line):
            fail(f"a shaped Arabic name reached the bus: {line}")


def main():
    global app_process
    data = tempfile.mkdtemp(prefix="residue-atspi-")
    app_process = subprocess.Popen([RESIDUE, "--data-dir", data, "--system-language", LANGUAGE, "--seed", "7"])
    try:
        pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
        app = wait_for("the app on the bus", find_app)
        window = wait_for("its window", lambda: app[0] if app.childCount and app[0].getRole() == pyatspi.ROLE_FRAME else None)
        if window.name != "Residue":
            fail(f"the window is named {window.name!r}")

        # The title screen's buttons, by role and name.
        start = wait_for("Start", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, T["start"])))
        expected = {T["start"], T["progress"], T["studyDeck"], T["settings"]}
        def buttons():
            return {n.name for n in nodes(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and "sensitive" in states(n)}
        # The title builds itself up: the settings button comes last.
        wait_for(f"the title's buttons {sorted(expected)}", lambda: expected <= buttons() or None)
        dump(window, "title")

        # Start, through its action: the chooser with its two pagers.
        press(start, "Start")
        wait_for("the chooser", lambda: named(window, pyatspi.ROLE_PAGE_TAB_LIST, T["questions"]))
        if not named(window, pyatspi.ROLE_PAGE_TAB_LIST, T["answers"]):
            fail("the chooser has no answers pager")
        tabs = [n for n in nodes(window) if n.getRole() == pyatspi.ROLE_PAGE_TAB and "selected" in states(n)]
        if [t.name for t in tabs] != [T["nameString"], T["structure"]]:
            fail(f"the pages shown are {[t.name for t in tabs]}")
        press(wait_for("Continue", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, T["continueString"]))),
              "Continue")

        # Three amino acids selected by their toggles, then the quiz.
        press(wait_for("None", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, T["selectNone"]))), "None")
        for field in ("alanine", "glycine", "tryptophan"):
            toggle = wait_for(T[field], lambda: sensitive(named(window, pyatspi.ROLE_TOGGLE_BUTTON, T[field])))
            wait_for(f"{T[field]} unchecked", lambda: "checked" not in states(toggle) or None)
            press(toggle, T[field])
            wait_for(f"{T[field]} checked", lambda: "checked" in states(toggle) or None)
        press(wait_for("Start Quiz", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, T["startQuiz"]))),
              "Start Quiz")

        names = {T[f] for f in ("alanine", "glycine", "tryptophan")}
        every_name = {T[f] for f in AMINO_ACIDS}
        structure_of = {T["structureOf"].replace("{name}", n) for n in every_name}
        for number in range(1, 4):
            option = T["optionNumber"].replace("{n}", "1".translate(DIGITS[LANGUAGE]))
            first = wait_for(f"question {number}", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, option)))
            progress = T["questionOf"].replace("{n}", str(number)).replace("{total}", "3").translate(DIGITS[LANGUAGE])
            wait_for(progress, lambda: named(window, pyatspi.ROLE_PROGRESS_BAR, progress))
            labels = [n.name for n in nodes(window) if n.getRole() == pyatspi.ROLE_LABEL]
            asked = [n for n in labels if n in names]
            if len(asked) != 1:
                fail(f"question {number} asks none of the three: {labels}")
            options = [n for n in nodes(window) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name.startswith(option[:-1])]
            if len(options) != 4:
                fail(f"question {number} has {len(options)} options")
            if any(o.description for o in options):
                fail(f"an option says what it shows before the answer: {[o.description for o in options]}")
            if number == 1:
                dump(window, "quiz-question")
            before = len(said)
            press(first, "option 1")
            verdict = wait_for("the verdict", lambda: next((s for s in said[before:] if s == T["answerRight"] or
                                                            s.startswith(T["answerWas"].split("{")[0])), None))
            if verdict != T["answerRight"] and verdict != T["answerWas"].replace("{answer}", asked[0]):
                fail(f"after question {number} ({asked[0]}) the app said {verdict!r}")
            wait_for("the drawings told", lambda: all(o.description in structure_of for o in options) or None)
            if T["structureOf"].replace("{name}", asked[0]) not in {o.description for o in options}:
                fail(f"no option of question {number} says it shows {asked[0]}")

        restart = wait_for("the results", lambda: sensitive(named(window, pyatspi.ROLE_PUSH_BUTTON, T["restart"])))
        if not any(s.startswith(T["results"]) for s in said):
            fail(f"the results were not announced: {said}")
        pump(1.0)
        dump(window, "results")
        # A screen reader moves the focus: the keyboard's focus goes there too.
        restart.queryComponent().grabFocus()
        wait_for("the focus on Restart", lambda: "focused" in states(restart) or None)
        print(f"ok ({LANGUAGE}): {len(said)} announcements: {' | '.join(said)}", flush=True)
    finally:
        app_process.terminate()
        try:
            app_process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            app_process.kill()


main()
