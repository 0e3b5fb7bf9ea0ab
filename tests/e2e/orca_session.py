#!/usr/bin/python3
"""A blind Thai user's session with the screen reader Orca, by keyboard only, on the sample
dictionary: type a Thai word and hear the letters and how many headwords match, browse the list
hearing each headword, read the headword and the meaning, save a headword and recall it, switch the
keyboard off Thai and on again, open and leave the about box, type without the system's Thai group,
and meet an error box.

Each key is held about a tenth of a second, as a hand holds it (an instant Alt is lost under Orca).
What Orca says is read live from its own speech log, which its customizations file sends to a file,
one utterance a line; the same file logs every time Orca cuts speech short. Each step waits for what
it must hear and fails naming what was not heard.

Usage: orca_session.py PROGRAM DATA-FOLDER CLOSE-WINDOW WORK-FOLDER (run by screen_reader.sh)
"""
import ctypes
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import time

from running_program import close_and_wait, index_lines
from waiting import DEADLINE_SECONDS, note_wait

program, data_folder, close_window, work = sys.argv[1:5]
SEARCH_BOX = "คำค้น ข้อความ"


class NotHeard(Exception):
    pass


class Keyboard:
    """Presses keys by their place, through the XTest extension, so that the character comes from
    the keyboard group the server has at that moment, as it does from a real keyboard (xdotool
    types by character and switches to the group that has it around each key)."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)

    def _keycode(self, name):
        keycode = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if not keycode:
            raise ValueError("no key for " + name)
        return keycode

    def _send(self, keycode, down):
        self.xtest.XTestFakeKeyEvent(self.display, keycode, down, 0)
        self.x11.XFlush(self.display)

    def press(self, *names):
        """Holds the keys down together, then lets go of them in reverse."""
        keycodes = [self._keycode(name) for name in names]
        for keycode in keycodes:
            self._send(keycode, True)
        time.sleep(0.1)
        for keycode in reversed(keycodes):
            self._send(keycode, False)


class SpeechLog:
    """What Orca said so far: ("say", text) for each utterance, ("interrupt", "") each time Orca cut
    speech short."""

    UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: \{.*\})?$")

    def __init__(self, path):
        self.path = path
        self.entries = []
        self._read = 0

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8") as log:
            log.seek(self._read)
            while True:
                line = log.readline()
                if not line.endswith("\n"):
                    break
                self._read = log.tell()
                line = line.rstrip("\n")
                if line == "INTERRUPT":
                    self.entries.append(("interrupt", ""))
                elif self.UTTERANCE.match(line):
                    # Orca ends some utterances with a full stop; a key's echo with a blank.
                    self.entries.append(("say", self.UTTERANCE.match(line).group(1).strip().rstrip(".").strip()))

    def utterances(self, start=0):
        return [(index, text) for index, (kind, text) in enumerate(self.entries) if kind == "say" and index >= start]

    def wait_for(self, what, heard, start):
        """The index of the first utterance from start on for which heard(text) holds."""
        started = time.monotonic()
        while True:
            self.poll()
            for index, text in self.utterances(start):
                if heard(text):
                    note_wait(what, started)
                    return index
            if time.monotonic() > started + DEADLINE_SECONDS:
                raise NotHeard("did not hear %s; heard since: %s" % (
                    what, [text for _, text in self.utterances(start)] or "nothing"))
            time.sleep(0.02)

    def interrupted_between(self, first, last):
        return any(kind == "interrupt" for kind, _ in self.entries[first:last])


class Dictionary:
    """What the sample dictionary holds, read from its files."""

    def __init__(self, folder):
        self.slots = index_lines(folder)
        self.database = os.path.join(folder, "lexova.dtb")

    def listed(self, text):
        return [slot for slot in self.slots if slot.startswith(text)]

    def header(self, text):
        count = len(self.listed(text))
        return "พบคำศัพท์จำนวน %d คำ" % count if count else "ไม่พบคำศัพท์ที่ท่านค้นหา"

    def first_entry(self, text):
        with sqlite3.connect("file:%s?mode=ro" % self.database, uri=True) as connection:
            row = connection.execute(
                "SELECT keltext FROM tlex WHERE substr(keltext, 1, length(?1)) = ?1 ORDER BY rowid LIMIT 1",
                (text,)).fetchone()
        return row[0] if row else None

    def meaning(self, headword):
        with sqlite3.connect("file:%s?mode=ro" % self.database, uri=True) as connection:
            return connection.execute("SELECT meaning FROM tlex WHERE keltext = ?", (headword,)).fetchone()[0]

    def search_outcome(self, text):
        """The list's header, then the headword the search showed, if it found one."""
        entry = self.first_entry(text)
        return "%s %s" % (self.header(text), entry) if entry else self.header(text)


class Desktop:
    """The processes of the session, each ended when the session ends."""

    def __init__(self):
        self.processes = []
        self.logs = {}

    def start(self, name, command, **options):
        log = open(os.path.join(work, name + ".log"), "w")
        self.logs[name] = log.name
        process = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, **options)
        self.processes.append(process)
        return process

    def end(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()

    def print_logs(self):
        for name, path in self.logs.items():
            with open(path, errors="replace") as log:
                tail = log.readlines()[-15:]
            if tail:
                print("--- last lines of %s:" % name)
                print("".join(tail), end="")


def await_condition(what, condition):
    started = time.monotonic()
    while not condition():
        if time.monotonic() > started + DEADLINE_SECONDS:
            raise NotHeard("timed out waiting for " + what)
        time.sleep(0.05)
    note_wait(what, started)


def start_speech(desktop):
    """speech-dispatcher with espeak-ng's Thai voice, its sound going to ALSA's null device: without
    a sound server its default output hangs, and Orca with it."""
    config = os.path.join(work, "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   'DefaultModule espeak-ng\nDefaultLanguage "th"\n')
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speechd.sock")
    desktop.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
                                        "--communication-method", "unix_socket", "--socket-path", socket,
                                        "--log-dir", config])
    await_condition("speech-dispatcher's socket", lambda: os.path.exists(socket))
    return "unix_socket:" + socket


# Orca's speech log goes to a file, one utterance a line; Orca's cuts are logged there too.
ORCA_CUSTOMIZATIONS = '''
import logging
from orca import speech

class _OneLine(logging.Formatter):
    def format(self, record):
        return super().format(record).replace("\\n", " ")

_handler = logging.FileHandler(%r, encoding="utf-8")
_handler.setFormatter(_OneLine("%%(message)s"))
logging.getLogger("speech").addHandler(_handler)

_stop = speech.stop
def _stop_and_log():
    logging.getLogger("speech").info("INTERRUPT")
    _stop()
speech.stop = _stop_and_log
'''


def start_orca(desktop, speech_address, log_path):
    """Orca with fresh preferences, in the session's Thai locale."""
    preferences = os.path.join(work, "orca")
    os.makedirs(preferences)
    with open(os.path.join(preferences, "orca-customizations.py"), "w") as customizations:
        customizations.write(ORCA_CUSTOMIZATIONS % log_path)
    desktop.start("orca", ["orca", "--user-prefs", preferences], env=dict(os.environ, SPEECHD_ADDRESS=speech_address))


def window_manager_runs():
    """desktop.sh's own test that a window manager runs, so that both kinds of test wait alike."""
    desktop = os.path.join(os.path.dirname(os.path.abspath(__file__)), "desktop.sh")
    return subprocess.run(["bash", "-c", 'source "$0" && window_manager_runs', desktop],
                          capture_output=True).returncode == 0


class Session:
    def __init__(self, speech, keyboard):
        self.speech = speech
        self.keyboard = keyboard
        # Where each press began in the speech log.
        self.presses = []
        # Said by the program for a screen reader, with the press that caused it: each must be heard
        # once before the next press.
        self.announcements = []

    def press(self, *keys):
        self.speech.poll()
        start = len(self.speech.entries)
        self.presses.append(start)
        self.keyboard.press(*keys)
        return start

    def hear(self, what, text, start):
        return self.speech.wait_for("%s: %r" % (what, text), lambda heard: heard == text, start)

    def hear_announcement(self, what, text, start):
        self.announcements.append((text, start))
        return self.hear(what, text, start)

    def hear_typed(self, key, letter, outcome):
        """A typed key's letter, then what the search found, said after the letter without cutting it
        off."""
        start = self.press(key)
        echo = self.speech.wait_for("the letter %r for the key %s" % (letter, key), lambda heard: heard == letter, start)
        found = self.hear_announcement("what the search found", outcome, echo)
        if self.speech.interrupted_between(echo, found):
            raise NotHeard("speech was cut short between the letter %r and %r" % (letter, outcome))

    def check_each_announcement_heard_once(self):
        self.speech.poll()
        for text, start in self.announcements:
            end = min([press for press in self.presses if press > start] or [len(self.speech.entries)])
            times = sum(1 for index, said in self.speech.utterances(start) if index < end and said == text)
            if times != 1:
                raise NotHeard("%r was said %d times after one key" % (text, times))
        falsely_focused = [text for _, text in self.speech.utterances() if text.startswith("รายการคำศัพท์")]
        if falsely_focused:
            raise NotHeard("the list was announced though it never had the focus: %r" % falsely_focused)


def hear_search_text_after_on_screen_key(session, dictionary):
    """From the search box holding "กา": Tab passes the entry panel and the search button to the
    first on-screen key that can continue the text, "ก"; Space on it types its letter and gives the
    focus back to the search box, which is heard with its new text, and what the search found is
    said. BackSpace takes the letter away again."""
    for _ in range(6):
        start = session.press("Tab")
    session.hear("the first on-screen key that continues the text", "ก ไก่ ปุ่มกด", start)
    start = session.press("space")
    heard = session.hear("the search box, where the focus returns from the key", SEARCH_BOX, start)
    session.hear("the search text with the key's letter", "กาก", heard)
    session.hear_announcement("what the search found", dictionary.search_outcome("กาก"), start)
    session.hear_announcement("what the search found", dictionary.search_outcome("กา"), session.press("BackSpace"))


def run_session(session, dictionary, data_copy):
    speech = session.speech
    _, second, third = dictionary.listed("กา")[:3]

    session.hear("the search box's name on start", SEARCH_BOX, 0)

    # d and k are ก and า on the Thai group that the program switched the keyboard to.
    session.hear_typed("d", "ก", dictionary.search_outcome("ก"))
    session.hear_typed("k", "า", dictionary.search_outcome("กา"))

    for headword in (second, third):
        session.hear_announcement("the headword of the next row", headword, session.press("Down"))

    start = session.press("Tab")
    heard = session.hear("the headword box", "คำศัพท์ อ่านได้อย่างเดียว ข้อความ", start)
    session.hear("the whole headword", third, heard)
    start = session.press("Tab")
    heard = session.hear("the meaning box", "ความหมาย อ่านได้อย่างเดียว ข้อความ", start)
    first_line = dictionary.meaning(third).splitlines()[0].strip().rstrip(".")
    speech.wait_for("the meaning's first line %r" % first_line, lambda text: text and first_line.startswith(text), heard)

    start = session.press("Tab")
    session.hear("the history by its own name", "ศัพท์ที่บันทึกไว้ กล่องคอมโบ", start)
    start = session.press("Tab")
    session.hear("the save button", "บันทึกศัพท์ ปุ่มกด", start)
    start = session.press("space")
    saved = session.hear_announcement("the save confirmed", "บันทึก %s แล้ว" % third, start)
    heard = session.hear("the search box, where the focus returns", SEARCH_BOX, saved)
    session.hear("the whole search text", "กา", heard)
    hear_search_text_after_on_screen_key(session, dictionary)

    for _ in range(3):
        start = session.press("Tab")
    session.hear("the history by its own name", "ศัพท์ที่บันทึกไว้ กล่องคอมโบ", start)
    session.hear_announcement("what the search for the recalled headword found",
                              dictionary.search_outcome(third), session.press("Down"))

    # The grave key switches the keyboard back to the group it came from, and to Thai again.
    session.press("grave")
    session.hear_typed("d", "d", dictionary.search_outcome(third + "d"))
    session.press("grave")
    session.hear_announcement("what the search found", dictionary.search_outcome(third), session.press("BackSpace"))

    start = session.press("Alt_L")
    session.hear("the menu item", "เกี่ยวกับโปรแกรม", start)
    start = session.press("Return")
    speech.wait_for("the about box's text, whole",
                    lambda text: text.startswith("โปรแกรมอ่านคำศัพท์จาก") and text.endswith("จะเป็นพระคุณอย่างสูง"), start)
    session.hear("the about box's button", "ตกลง ปุ่มกด", start)
    start = session.press("Escape")
    heard = session.hear("the search box, where the focus returns from the about box", SEARCH_BOX, start)
    session.hear("the whole search text", third, heard)
    session.hear_typed("d", "ก", dictionary.search_outcome(third + "ก"))

    # A keyboard without a Thai group: the program's own layer types the Thai letter and says it.
    subprocess.run(["setxkbmap", "-layout", "us"], check=True)
    session.hear_typed("k", "า", dictionary.search_outcome(third + "กา"))

    # The dictionary file spoilt under the running program: the next search fails.
    open(os.path.join(data_copy, "lexova.dtb"), "w").close()
    start = session.press("BackSpace")
    heard = speech.wait_for("the error box's caption", lambda text: text.endswith("Sarovin Dictionary"), start)
    speech.wait_for("the error box's message about the table tlex", lambda text: "tlex" in text, heard)
    session.hear("the error box's button", "ตกลง ปุ่มกด", heard)
    start = session.press("Escape")
    heard = session.hear("the search box, where the focus returns from the error box", SEARCH_BOX, start)
    session.hear("the whole search text", third + "ก", heard)

    session.check_each_announcement_heard_once()


def main():
    desktop = Desktop()
    speech = SpeechLog(os.path.join(work, "speech.txt"))
    data_copy = os.path.join(work, "dictionary")
    shutil.copytree(data_folder, data_copy)
    dictionary = Dictionary(data_copy)
    failed = True
    try:
        desktop.start("openbox", ["openbox", "--sm-disable"])
        await_condition("openbox to run", window_manager_runs)
        start_orca(desktop, start_speech(desktop), speech.path)
        speech.wait_for("Orca starting", lambda text: True, 0)
        # No accessibility switch: the program finds the screen reader running, as a user's does.
        program_process = desktop.start("program", [program], cwd=data_copy, env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        run_session(Session(speech, Keyboard()), dictionary, data_copy)
        # The program must end with status 0.
        problem = close_and_wait(program_process, close_window)
        if problem:
            raise NotHeard(problem)
        failed = False
    except NotHeard as failure:
        print("FAILED:", failure)
    finally:
        desktop.end()
        if failed:
            desktop.print_logs()
    print("what Orca said:")
    for kind, text in speech.entries:
        print("  " + (text if kind == "say" else "(speech cut short)"))
    sys.exit(1 if failed else 0)


main()
