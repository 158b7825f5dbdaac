#!/usr/bin/env bash
# Benchmark: builds the Windows programs and runs the real client under Wine
# against qxbench, which plays the player, in a pinned prefix of its own and
# a private loopback. Prints each figure beside its baseline and target and
# writes build/bench/results.json. Never part of the tests.
#   scripts/bench.sh [--quick] [--pane-only] [--lines N] [--pane-lines N] [--fill-seconds S]
#                    [--idle-seconds S] [--repetitions N]
set -euo pipefail
cd "$(dirname "$0")/.."

bin=build/win64/bin
out=build/bench

if [ -z "${QX_BENCH_IN_NAMESPACE:-}" ]; then
  scripts/install-deps.sh
  [ -d /usr/share/wine/fonts ] || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq fonts-wine
  cmake --preset win64 >/dev/null
  cmake --build --preset win64 -j2 --target quillomarex qxbench qxbench_peer
  mkdir -p "$out"
  # A release ships stripped; the figure is that size.
  x86_64-w64-mingw32-strip -o "$out/quillomarex-stripped.exe" "$bin/quillomarex.exe"
  if unshare -n true 2>/dev/null; then
    exec unshare -n env QX_BENCH_IN_NAMESPACE=1 "$0" "$@"
  fi
  echo "No private network namespace here: the bench uses the machine's shared loopback."
fi
[ -n "${QX_BENCH_IN_NAMESPACE:-}" ] && ip link set lo up

export WINEPREFIX=$PWD/build/win64/bench-prefix WINEDEBUG=-all WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
quiet() { "$@" >/dev/null 2>&1; }
# A wineserver from outside this namespace would carry the wrong loopback.
quiet wineserver -k || true
if [ ! -f "$WINEPREFIX/.bench-ready" ]; then
  quiet wineboot -i
  quiet wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
  quiet wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
  # The display driver is chosen when the prefix's desktop starts.
  quiet wineserver -k || true
  wineserver -w
  touch "$WINEPREFIX/.bench-ready"
fi
trap 'quiet wineserver -k || true' EXIT

system_dlls='^(kernel32|user32|gdi32|comctl32|ws2_32|msvcrt|ucrtbase|advapi32|ntdll|api-ms-win-.*)\.dll$'
foreign=$(x86_64-w64-mingw32-objdump -p "$bin/quillomarex.exe" | awk '/DLL Name:/ {print tolower($3)}' |
          grep -Evc "$system_dlls" || true)

# The pane's two fills of --pane-lines lines take up to about 0.1 ms a line
# beyond the rest of the run.
pane_lines=1000000
for ((i = 1; i < $#; i++)); do
  if [ "${!i}" = --pane-lines ]; then next=$((i + 1)); pane_lines=${!next}; fi
done
windows_path() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
timeout $((660 + pane_lines / 10000)) wine "$bin/qxbench.exe" --stripped "$(windows_path "$out/quillomarex-stripped.exe")" \
  --foreign-imports "$foreign" --json "$(windows_path "$out/results.json")" "$@" \
  2> >(grep -v -e 'wine32 is missing' -e 'multiarch needs' -e 'dpkg --add-arch' \
               -e 'apt-get install wine32' >&2)
echo "Figures: $out/results.json"
