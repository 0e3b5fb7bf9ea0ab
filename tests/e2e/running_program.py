"""The program under test, seen from outside: the headwords of the index it reads, and closing its
window as a window manager does."""
import os
import subprocess

from waiting import DEADLINE_SECONDS


def index_lines(folder):
    """The lines of the folder's headword index (code page 874, CR LF line ends), one a slot."""
    with open(os.path.join(folder, "allindex.idx"), "rb") as index:
        return index.read().decode("cp874").split("\r\n")


def close_and_wait(process, close_window):
    """Closes the program's window as a window manager's close button does (with the tool
    close_window) and waits for the program to end. Returns what went wrong, or None when it ended
    with status 0; a program that does not end is killed."""
    windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                             capture_output=True, text=True).stdout.split()
    if not windows:
        process.kill()
        process.wait()
        return "no window of the program to close"
    subprocess.run([close_window, windows[0]], check=True)
    try:
        status = process.wait(timeout=DEADLINE_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return "the program did not end after the close message"
    return None if status == 0 else "the program ended with status %d" % status
