#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, never the user's ~/.wine.
#   wine-run.sh --prefix DIR [--lanes [--lane N]] [--base DIR] [--own-prefix NAME]
#               [--driver null|x11] [--desktop WxH] [--dpi N] [--locale LANG.CHARSET]
#               [--beside] (PROGRAM.exe [ARGS...] | --prepare)
# The null display driver needs no X server; x11 shows real windows on $DISPLAY.
# --desktop puts every window of the prefix into one Wine desktop window of
# that size, where windows have frames and title bars and stack as Windows
# stacks them. --dpi sets the screen's density (96 without it). The driver,
# the desktop and the density are fixed when the prefix is made. --locale
# runs Wine in that system locale (e.g. ja_JP.UTF-8, whose ANSI code page is
# 932), made beside the prefix so that the machine need not have it; a prefix
# made with it takes its user's locale from it too.
#
# --lanes: the prefix is split into ctest's lanes (the resource "lanes" of
# cmake/wine_lanes.json). A test that holds lane 1 runs in DIR, lane N in
# DIR-laneN: each lane has its own desktop, atom table and, in a session
# inside a private network (scripts/private-net.sh), its own loopback, so
# tests that take the desktop or the player's port run side by side, one per
# lane. Where the lanes cannot have loopbacks of their own, every program
# that holds a lane waits for the others to end first. --lane N names the
# lane where ctest has not given one.
#
# --own-prefix NAME: the program runs in a prefix of its own beside DIR,
# DIR-NAME, made from DIR and with the other options given (a density, a
# locale), and in no lane's prefix. The variable QX_WINE_OPTIONS adds options
# before the command line's (words without spaces): ctest gives a test its
# own prefix that way, since its command line is the test program's.
#
# --beside: the program runs beside another of its lane, started just before
# it (the other end of a pipe), which takes the lane's turn for both.
#
# --prepare makes the prefix (and the sessions' desktop holder) and runs
# nothing: scripts/wine-prefixes.sh makes the tests' prefixes that way while
# the tests are still being built.
#
# A new prefix with the null driver starts as a copy of a pinned one, which
# takes a second where making one takes ten: a lane's prefix as a copy of
# lane 1's, and any other as a copy of --base DIR, a prefix of this script's
# defaults; either is made first if need be, in the machine's locale. The
# copy then takes its own density and desktop, and Wine takes a locale of
# --locale to the copy's registry when it starts there.
#
# A prefix made here is pinned, whatever the machine has installed:
# - Wine's own fonts are copied into C:\windows\Fonts. This Wine does not
#   read them from /usr/share/wine/fonts by itself; without them "MS Sans
#   Serif" becomes whatever system font fontconfig offers, the captions no
#   longer fit, and Wine 8's text shaping can crash on some player texts.
# - winedbg's crash dialog is off: under the null driver nobody can close it,
#   so a crash would hang. The backtrace goes to standard error instead and
#   the program ends at once.
set -euo pipefail

# Wine maps some of Windows' fixed addresses as it starts, among them the
# shared user data at 0x7ffe0000. Under the kernel's address randomisation,
# about one start in a few thousand found that address taken and ended at
# once with exit code 1 ("err:virtual:virtual_alloc_first_teb wine: failed to
# map the shared user data: c0000018"). So this script, and everything it
# starts, runs without the randomisation (personality ADDR_NO_RANDOMIZE).
read -r personality </proc/self/personality
if (((16#$personality & 16#0040000) == 0)); then
  exec setarch -R "$0" "$@"
fi

driver=null
desktop=
dpi=96
locale=
lanes=0
lane=
base=
prepare=0
own=
beside=0
# shellcheck disable=SC2086 # the variable holds words
set -- ${QX_WINE_OPTIONS:-} "$@"
# They are this run's: a prefix that this run makes from another is made by a
# run of this script of its own.
unset QX_WINE_OPTIONS
while [ $# -gt 0 ]; do
  case $1 in
    --prefix) prefix=$2; shift 2 ;;
    --lanes) lanes=1; shift ;;
    --lane) lane=$2; shift 2 ;;
    --base) base=$2; shift 2 ;;
    --own-prefix) own=$2; shift 2 ;;
    --prepare) prepare=1; shift ;;
    --beside) beside=1; shift ;;
    --driver) driver=$2; shift 2 ;;
    --desktop) desktop=$2; shift 2 ;;
    --dpi) dpi=$2; shift 2 ;;
    --locale) locale=$2; shift 2 ;;
    *) break ;;
  esac
done
: "${prefix:?wine-run.sh needs --prefix DIR}"
# Wine takes only an absolute prefix.
case $prefix in
  /*) ;;
  *) prefix=$(realpath -m "$prefix") ;;
esac
if [ -n "$own" ]; then
  base=$prefix
  prefix=$prefix-$own
  lanes=0
fi
# ctest names the lane it gave a test as "id:N,slots:1".
if [ -z "$lane" ]; then
  lane=${CTEST_RESOURCE_GROUP_0_LANES:-}
  lane=${lane#id:}
  lane=${lane%%,*}
fi
# The options a lane's first prefix is made with: this one's.
base_options=()
if [ "$lanes" = 1 ] && [ -n "$lane" ] && [ "$lane" != 1 ]; then
  base=$prefix
  base_options=(--dpi "$dpi")
  prefix=$prefix-lane$lane
fi
wine_fonts=/usr/share/wine/fonts

# Wine's error messages only: the suite's runs write none, and a Wine that
# ends a program early then says why; its notes on what it lacks ("fixme")
# would fill every test's output.
export WINEPREFIX=$prefix WINEDEBUG=-all,err+all WINEARCH=win64
# No Mono or Gecko install dialogs in a fresh prefix, and no menu entries or
# file types of the prefix's programs in the user's desktop (winemenubuilder).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

[ -d "${prefix%/*}" ] || mkdir -p "${prefix%/*}"

# In a session (QX_WINE_SESSION, a folder: scripts/private-net.sh makes one for
# its command), the prefix's wineserver, Wine's services and its desktop start
# once, for the first program, and live until the session ends. Every program
# after that starts in about half a second instead of several, and nothing
# Wine starts for itself keeps a test's standard output open.
#
# Inside the session's private network the wineserver, which makes the
# sockets of all the prefix's programs, starts in a network namespace of its
# own with only its loopback up: each prefix has a 127.0.0.1 of its own.
start_session() {
  local log=$QX_WINE_SESSION/wine.log holder attempt
  holder=$(desktop_holder)
  for attempt in 1 2 3; do
    {
      # A server from before the session is not inside its network namespace.
      wineserver -k 2>/dev/null || true
      wineserver -w
      if own_loopback; then
        unshare -n sh -c 'ip link set lo up && exec wineserver -p'
      else
        wineserver -p
      fi
      wineboot
    } </dev/null >>"$log" 2>&1
    ! own_loopback || server_has_own_loopback && break
    # A Wine process still starting when the server was ended (making the
    # prefix ends it too) can start a server of its own, in the session's
    # namespace, where the lanes would share a loopback: measured under load.
    echo "wine-run.sh: $prefix's wineserver runs in the session's network namespace (attempt $attempt)" >>"$log"
  done
  if own_loopback && ! server_has_own_loopback; then
    echo "wine-run.sh: the wineserver of $prefix does not start in a network namespace of its own (see $log)" >&2
    exit 1
  fi
  # The holder says when the desktop is up; its output is its own, not a test's.
  if [ "$( (wine "$holder" </dev/null 2>>"$log" &) | head -n 1 | tr -d '\r')" != "desktop ready" ]; then
    echo "wine-run.sh: Wine's desktop did not start in $prefix (see $log)" >&2
    exit 1
  fi
}

own_loopback() { [ "${QX_PRIVATE_NET:-}" = 1 ] && [ -n "${QX_WINE_SESSION:-}" ]; }

# True unless a wineserver of the prefix runs in this script's network namespace.
server_has_own_loopback() {
  local pid ours
  ours=$(readlink /proc/self/ns/net)
  for pid in $(pgrep wineserver); do
    if environment_has "$pid" "WINEPREFIX=$prefix" &&
      [ "$(readlink "/proc/$pid/ns/net")" = "$ours" ]; then
      return 1
    fi
  done
}

# environment_has PID ENTRY: true when the process's environment holds
# ENTRY ("NAME=value"). It reads the environment in this shell: the scan
# for leftovers asks it of every process after every program, where a grep
# of them cost a fork and an exec, about 20 ms of each run.
environment_has() {
  local vars IFS=$'\n'
  mapfile -d '' -t vars 2>/dev/null <"/proc/$1/environ" || return 1
  [[ $'\n'"${vars[*]}"$'\n' == *$'\n'"$2"$'\n'* ]]
}

# Builds the session's desktop holder beside the prefix when its source is newer.
desktop_holder() {
  local source holder
  source=$(dirname "$(realpath "$0")")/wine_desktop_holder.cpp
  holder=$(dirname "$prefix")/wine_desktop_holder.exe
  (
    flock 8
    if [ ! "$holder" -nt "$source" ]; then
      x86_64-w64-mingw32-g++-posix -O2 -Wall -Wextra -Werror -static "$source" -o "$holder.new"
      mv "$holder.new" "$holder"
    fi
  ) 8>"$holder.lock"
  echo "$holder"
}

if [ -n "$locale" ]; then
  # Wine takes its code pages from the Unix locale, which localedef makes from
  # the locales package's sources in about 2 s; once for every prefix beside.
  locale_dir=$(dirname "$prefix")/locales
  (
    flock 9
    if [ ! -d "$locale_dir/$locale" ]; then
      mkdir -p "$locale_dir"
      localedef -i "${locale%%.*}" -f "${locale#*.}" "$locale_dir/$locale.new"
      mv "$locale_dir/$locale.new" "$locale_dir/$locale"
    fi
  ) 9>"$locale_dir.lock"
  export LOCPATH=$locale_dir
  # This shell's own locale stays as it is: only what it starts takes the new one.
  export LC_ALL=$locale 2>/dev/null
fi
# make_prefix: makes and pins a new prefix (see above).
make_prefix() {
  if [ -n "$base" ] && [ "$driver" = null ] && [ ! -e "$prefix" ]; then
    env -u LC_ALL -u LOCPATH "$0" --prefix "$base" "${base_options[@]}" --prepare
    rm -rf "$prefix.new"
    mkdir "$prefix.new"
    # Wine's own programs and libraries (system32, 630 of a prefix's 700 MB)
    # are only read: they are linked, not copied. The rest is copied, since
    # Wine writes some of it in place where a file has several links (the
    # registry).
    tar -C "$base" --exclude=./drive_c/windows/system32 -cf - . | tar -C "$prefix.new" -xf -
    cp -al "$base/drive_c/windows/system32" "$prefix.new/drive_c/windows/"
    # Debian's Wine names the folder of the prefix's server in the file
    # "wineserver": without it, the copy's server is a server of its own.
    rm -f "$prefix.new/wineserver" "$prefix.new/.quillomarex-pinned"
    mv "$prefix.new" "$prefix"
  else
    if [ ! -f "$wine_fonts/ms_sans_serif.ttf" ] && ! ls "$wine_fonts"/sserife.fon >/dev/null 2>&1; then
      echo "wine-run.sh: Wine's fonts are missing ($wine_fonts); install the fonts-wine package." >&2
      exit 1
    fi
    wineboot -i >/dev/null 2>&1
    cp "$wine_fonts"/* "$prefix/drive_c/windows/Fonts/"
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    if [ "$driver" = null ]; then
      wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    fi
  fi
  if [ "$dpi" != 96 ]; then
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  fi
  if [ -n "$desktop" ]; then
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Quillomarex /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Quillomarex /d "$desktop" /f \
      >/dev/null 2>&1
  fi
  # The driver and the fonts are taken when the prefix's desktop starts: restart it.
  wineserver -k || true
  wineserver -w
  touch "$prefix/.quillomarex-pinned"
}

# True when the prefix is made and, in a session, its Wine is up. Most runs
# find it so, and need no lock.
ready() {
  local started
  [ -f "$prefix/.quillomarex-pinned" ] || return 1
  [ "$prepare" = 0 ] && [ -n "${QX_WINE_SESSION:-}" ] || return 0
  [ -f "$QX_WINE_SESSION/prefixes" ] || return 1
  while IFS= read -r started; do
    [ "$started" != "$prefix" ] || return 0
  done <"$QX_WINE_SESSION/prefixes"
  return 1
}

ready || (
  flock 9
  # Prefixes made before the fonts were pinned have the older mark only.
  [ -f "$prefix/.quillomarex-pinned" ] || make_prefix
  if ! ready; then
    start_session 9>&-
    echo "$prefix" >>"$QX_WINE_SESSION/prefixes"
  fi
) 9>"$prefix.lock"
# Preparing also builds the sessions' desktop holder, which the first program
# of the tests' session would otherwise wait for.
if [ "$prepare" = 1 ]; then
  desktop_holder >/dev/null
  exit 0
fi

# Lanes that share the machine's loopback take turns.
if [ -n "$lane" ] && [ "$beside" = 0 ] && ! own_loopback; then
  exec 7>"${QX_WINE_SESSION:-${TMPDIR:-/tmp}}/quillomarex-shared-loopback.lock"
  flock 7
fi

# Wine's backtrace of a crash goes to the crashed program's standard output,
# and the program's exit code after a crash is 0 about as often as not
# (winedbg and the program race to end it). So the output is watched: a
# crash anywhere below this program, a started child included, makes the
# run fail.
#
# In a session, what the program started and left running ends with it, as
# it does when the program's wineserver ends: it would keep the output open
# and stand in the next program's way. Wine hands the variable QX_WINE_RUN
# down to every process the program starts.
set +e
run=$$.${EPOCHREALTIME/./}
end_leftovers() {
  local dir pid
  [ -n "${QX_WINE_SESSION:-}" ] || return 0
  for dir in /proc/[0-9]*; do
    pid=${dir#/proc/}
    ! environment_has "$pid" "QX_WINE_RUN=$run" || kill -9 "$pid" 2>/dev/null
  done
}
# sed passes each line on the moment it is whole (a cue that a client
# acts on must not wait for the line after it), and writes a line that
# begins "Unhandled exception: " to the crash mark as well.
crash_mark=$(mktemp)
trap 'rm -f "$crash_mark"' EXIT
(
  QX_WINE_RUN=$run wine "$@" 7>&-
  status=$?
  end_leftovers
  exit $status
) | sed -u -e "/^Unhandled exception: /w $crash_mark"
status=${PIPESTATUS[0]}
if [ -s "$crash_mark" ]; then
  echo "wine-run.sh: a program crashed under Wine (backtrace above)" >&2
  [ "$status" -ne 0 ] && exit "$status"
  exit 1
fi
# A failed run says how it ended, also where the program printed nothing.
[ "$status" -eq 0 ] || echo "wine-run.sh: $1 ended with exit code $status" >&2
exit "$status"
