#!/usr/bin/env bash
# Makes the Debian package build/sarovin_<version>_<arch>.deb: installs what is missing, builds,
# then packs what `cmake --install` puts under /usr with CPack.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh package
./scripts/build.sh program
cd build
cpack -G DEB
