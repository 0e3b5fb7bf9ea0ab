#!/usr/bin/env bash
# Installs what building and running the program need, builds the program, lexova-build and the
# sample dictionary (no tests), and opens Sarovin Dictionary on the sample.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh program
./scripts/build.sh program
cd build/dictionary
exec ../app/sarovin
