#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install missing Debian packages, configure and build.
# Sourced, not run; expects ROOT to be the repository root.
set -euo pipefail

pl_install_packages() {
  local missing=()
  local pkg
  while read -r pkg; do
    pkg="${pkg%%#*}"; pkg="${pkg//[[:space:]]/}"
    [ -n "$pkg" ] || continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$ROOT/packages.txt"
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The locale tests need a decimal-comma, metric locale and a US-measure one;
# generate them when missing (a failure here only makes those tests skip).
pl_ensure_test_locale() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  local name
  for name in de_DE en_US; do
    if locale -a 2>/dev/null | grep -qi "^${name}\.utf-\?8\$"; then continue; fi
    $sudo localedef -i "$name" -f UTF-8 "$name.UTF-8" 2>/dev/null || true
  done
}

pl_build() {
  local build_dir="$ROOT/build"
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  # No debug information: with some seventy test programs each linking most
  # of the libraries, even line tables filled CI's disk. A debugging session
  # configures its own tree with -g.
  cmake -S "$ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    "${launcher[@]}"
  cmake --build "$build_dir"
}
