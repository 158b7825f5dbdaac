#!/usr/bin/env bash
# Installs what the build, the tests and the run script need, if it is missing.
# Debian and Ubuntu only; elsewhere it says what to install and stops.
set -euo pipefail

# Each package with what the scripts use of it: a command, or a file.
needs=(
  "cmake cmake"
  "ninja-build ninja"
  "g++ g++"
  "g++-mingw-w64-x86-64-posix x86_64-w64-mingw32-g++-posix"
  "binutils-mingw-w64-x86-64 x86_64-w64-mingw32-windres"
  "lld ld.lld"
  "llvm llvm-ar"
  "llvm llvm-ranlib"
  "wine wine"
  "wine wineboot"
  "wine wineserver"
  "wine64 /usr/lib/wine/wine64"
  "fonts-wine /usr/share/wine/fonts/sserife.fon"
  "googletest /usr/src/googletest/CMakeLists.txt"
  "libgtest-dev /usr/include/gtest/gtest.h"
  "clang-format clang-format"
  "clang clang++"
  "libclang-rt-14-dev /usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a"
  "xvfb xvfb-run"
  "xvfb Xvfb"
  "xdotool xdotool"
  "imagemagick import"
  "iproute2 ip"
  "util-linux unshare"
  "util-linux flock"
  "libc-bin localedef"
  "locales /usr/share/i18n/locales/ja_JP"
)

present() {
  case $1 in
    /*) [ -e "$1" ] ;;
    *) command -v "$1" >/dev/null 2>&1 ;;
  esac
}

missing=()
for need in "${needs[@]}"; do
  read -r package what <<<"$need"
  if ! present "$what" && [[ " ${missing[*]} " != *" $package "* ]]; then
    missing+=("$package")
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
