# Shared by ./dev and the scripts in tools/: paths, packages, the build and the project's own Wine prefix.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$root/build
bin_dir=$build_dir/bin

packages=(g++-mingw-w64-x86-64-posix wine wine64 xvfb xauth xdotool cmake ninja-build googletest
    fonts-liberation librsvg2-bin imagemagick icoutils clang-format clang-tidy x11-utils)

say() { printf '%s\n' "$*" >&2; }

machine_names() {
    local file
    for file in "$root"/sim/machines/*.ini; do [ -e "$file" ] && basename "$file" .ini; done
}

# The jack names of a machine: the names of its file's ports.
jack_names() {
    awk '/^\[port /{port=1; next} /^\[/{port=0} port && $1=="name"{print $3}' "$root/sim/machines/$1.ini"
}

is_machine() {
    local names
    names=$(machine_names)
    grep -qx -- "$1" <<<"$names"
}

need_packages() {
    local missing=() name
    for name in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q 'install ok installed' || missing+=("$name")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing missing Debian packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

build() {
    cmake --preset default >/dev/null
    cmake --build --preset default ${ZELK_JOBS:+--parallel "$ZELK_JOBS"}
}

# Wine, kept inside build/: never the user's own prefix.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
# setup_wine_env [PREFIX]: the project's prefix unless another is named.
setup_wine_env() {
    export WINEPREFIX=${1:-$build_dir/wineprefix}
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=;winedbg.exe=d"
    export WINEPATH
    WINEPATH=$(windows_path "$bin_dir")
    # With no sound card DirectSound fails at once; a null ALSA device lets a stream play.
    export ALSA_CONFIG_PATH=$build_dir/alsa-null.conf
    [ -f "$ALSA_CONFIG_PATH" ] || printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$ALSA_CONFIG_PATH"
}

# setup_prefix [PREFIX]: a new prefix once; the simulated driver registered again whenever it was
# rebuilt.
setup_prefix() {
    setup_wine_env "$@"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        say "making the Wine prefix in ${WINEPREFIX#"$root"/}"
        DISPLAY= wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
    local stamp=$WINEPREFIX/.zelksim-registered
    if [ -f "$bin_dir/zelksim.dll" ] && { [ ! -f "$stamp" ] || [ "$bin_dir/zelksim.dll" -nt "$stamp" ]; }; then
        DISPLAY= wine regsvr32 /s "$(windows_path "$bin_dir/zelksim.dll")"
        touch "$stamp"
        # The server lingers for a moment after its last program; let it go before anyone needs it.
        wineserver -w
    fi
}

# match_window_manager: tells Wine whether the display has a window manager. Wine hands each window that
# is activated to the manager and, before hiding it, waits up to two seconds for the manager's answer;
# on a display without one that answer never comes, so each dialog that closes would hold the panel
# for two seconds while the keys and clicks of that time go astray.
match_window_manager() {
    local managed=N
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && managed=Y
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d "$managed" /f >/dev/null 2>&1
}

# use_machine NAME: the next panel starts on the machine as its file describes it, whatever earlier
# runs stored; sets state to the machine's key.
use_machine() {
    export ZELKSIM_MACHINE=$1
    state="HKCU\\Software\\Zelk Simulator\\Machines\\$1"
    wine reg delete "$state" /f >/dev/null 2>&1 || true
}

# A virtual display of our own; sets DISPLAY and xvfb_pid.
start_display() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r number <"$fifo"
    rm -f "$fifo"
    export DISPLAY=:$number
}
stop_display() { [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2>/dev/null || true; }

# virtual_session [warm]: a virtual display of our own for the rest of the (sub)shell, with Wine told
# that it has no window manager; the prefix's wineserver and the display end when the shell does. With
# warm, one wineserver stays for the whole run and Wine's own services start now, so that each program
# after them starts warm and none of them holds on to a program's output.
virtual_session() {
    trap end_virtual_session EXIT
    start_display
    match_window_manager
    if [ "${1:-}" = warm ]; then
        wineserver -p 2>/dev/null || true
        wine cmd /c exit >/dev/null 2>&1 || true
    fi
}
end_virtual_session() {
    wineserver -k 2>/dev/null || true
    stop_display
}
