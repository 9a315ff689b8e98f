#!/usr/bin/env bash
# Installs what is missing, builds everything into build/ and starts the desktop program.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$ROOT/tools/setup.sh"
pl_install_packages
pl_build
program="$ROOT/build/src/app/pentaline"
if [ ! -x "$program" ]; then
  echo "The computing core is built and tested, but the desktop program 'pentaline' is not built yet."
  exit 0
fi
exec "$program" "$@"
