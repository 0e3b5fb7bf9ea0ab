"""How long the Python parts of the end-to-end tests wait for a condition: the deadline of
waiting.sh, which every test script sources before it starts them; and the note of how long a wait
took, as waiting.sh's await keeps it."""
import os
import sys
import time

DEADLINE_SECONDS = float(os.environ["SAROVIN_E2E_DEADLINE"])


def note_wait(what, started):
    """Adds the time since `started` (time.monotonic()) to SAROVIN_E2E_WAIT_LOG, when it is set."""
    log = os.environ.get("SAROVIN_E2E_WAIT_LOG")
    if log:
        with open(log, "a", encoding="utf-8") as notes:
            notes.write("%6d ms  %s: %s\n" % ((time.monotonic() - started) * 1000,
                                              os.path.basename(sys.argv[0]), what))
