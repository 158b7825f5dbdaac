#!/usr/bin/env bash
# Installs what the build and the tests need, if it is missing.
# Debian and Ubuntu only; elsewhere it says what to install and stops.
set -euo pipefail

packages=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 xvfb googletest
          iproute2 util-linux imagemagick clang-format xdotool)
commands=(cmake ninja g++ x86_64-w64-mingw32-g++-posix wine /usr/lib/wine/wine64 xvfb-run - ip unshare
          convert clang-format xdotool)

missing=()
for i in "${!packages[@]}"; do
  cmd=${commands[$i]}
  if [ "$cmd" = - ]; then
    [ -f /usr/src/googletest/CMakeLists.txt ] || missing+=("${packages[$i]}")
  elif ! command -v "$cmd" >/dev/null 2>&1; then
    missing+=("${packages[$i]}")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "Missing: ${missing[*]}" >&2
  echo "Install them with your system's package manager (names as in Debian), then run this again." >&2
  exit 1
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
