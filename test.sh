#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and runs every test under a virtual display.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ROOT/tools/setup.sh"
pl_install_packages
pl_ensure_test_locale
pl_build
cd "$ROOT/build"
set +e
xvfb-run -a ctest --output-on-failure -j "$(nproc)" "$@"
status=$?
exit $status
