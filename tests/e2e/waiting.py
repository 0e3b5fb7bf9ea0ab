"""How long the Python parts of the end-to-end tests wait for a condition: the deadline of
waiting.sh, which every test script sources before it starts them."""
import os

DEADLINE_SECONDS = float(os.environ["SAROVIN_E2E_DEADLINE"])
