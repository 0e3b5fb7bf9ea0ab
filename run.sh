#!/usr/bin/env bash
# Installs what is missing, builds, and opens Sarovin Dictionary on the bundled sample dictionary.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
cd build/dictionary
exec ../app/sarovin
