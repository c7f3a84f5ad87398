#!/usr/bin/env bash
# Fails when an include, quoted or bracketed, points up or sideways across the layers, when a source file
# is not formatted as .clang-format says, or when clang-tidy finds one of the faults that .clang-tidy
# names, in a source or in a header of the project that it includes.
set -euo pipefail
source "$(dirname "$0")/common.sh"
need_packages
cd "$root"

# Includes point one way. Each row names a layer's folder and the layers just beneath it; a file may
# include its own layer and everything beneath it, however deep. A file belongs to the longest folder
# of the table that holds it.
layers='
applet          window
window          pages
pages           pages/playback pages/record pages/jackmap pages/prefs
pages/playback  pages/common
pages/record    pages/common
pages/jackmap   pages/common
pages/prefs     pages/common
pages/common    core ui/controls
core            core/driver ui/theme
core/driver
ui/controls     ui/drawing ui/theme
ui/theme        platform res
ui/drawing      platform
platform
res
sim             core/driver platform
tests           applet sim
bench
'
declare -A beneath=() reach=()
while read -r layer below; do
    [ -n "$layer" ] && beneath[$layer]=$below
done <<<"$layers"

# reachable LAYER: fills reach[LAYER] with the layers that its files may include, itself among them.
reachable() {
    local layer=$1 below
    [ -z "${reach[$layer]+set}" ] || return 0
    local result=" $layer "
    for below in ${beneath[$layer]}; do
        reachable "$below"
        result+=${reach[$below]# }
    done
    reach[$layer]=$result
}

# layer_of PATH: sets layer to the layer that holds PATH, or to nothing outside every layer.
layer_of() {
    layer=$1
    while [[ $layer == */* ]]; do
        layer=${layer%/*}
        [ -z "${beneath[$layer]+set}" ] || return 0
    done
    layer=
}

# The project file that an include names, or nothing for a header of the system or a library: a quoted
# name beside the including file is that file, any other quoted or bracketed name is looked up from the
# include root. Dots and doubled slashes are resolved, so every way of spelling a path reads alike.
project_file() {
    local file=$1 name=$2 quoted=$3 path
    if [ "$quoted" = yes ] && [ -f "${file%/*}/$name" ]; then
        path=$(realpath -m --relative-to="$root" "$root/${file%/*}/$name")
    elif [ -f "$root/$name" ]; then
        path=$(realpath -m --relative-to="$root" "$root/$name")
    else
        return 0
    fi
    [[ $path == ../* ]] || printf '%s' "$path"
}

check_includes() {
    local failed=0 file line text name quoted included from layer
    while IFS=: read -r file line text; do
        if [[ $text =~ include[[:space:]]*\"([^\"]*)\" ]]; then
            name=${BASH_REMATCH[1]} quoted=yes
        elif [[ $text =~ include[[:space:]]*\<([^\>]*)\> ]]; then
            name=${BASH_REMATCH[1]} quoted=no
        else
            continue
        fi
        included=$(project_file "$file" "$name" "$quoted")
        if [ -z "$included" ]; then
            # A quoted name that is no file of the project is a fault of its own; a bracketed one is the
            # system's.
            [ "$quoted" = no ] || { say "$file:$line: $name names no file of the project"; failed=1; }
            continue
        fi
        layer_of "$file"
        from=$layer
        layer_of "$included"
        if [ -z "$from" ] || [ -z "$layer" ]; then
            say "$file:$line: $included or its includer lies in no layer of tools/lint.sh"
            failed=1
            continue
        fi
        reachable "$from"
        if [[ ${reach[$from]} != *" $layer "* ]]; then
            say "$file:$line: $from may not include $included; it may include only" \
                "$(tr ' ' '\n' <<<"${reach[$from]}" | sort -u | xargs)"
            failed=1
        fi
    done < <(git ls-files -z -- '*.h' '*.cpp' '*.rc' | xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]')
    return "$failed"
}

status=0
check_includes || status=1
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror || status=1

# clang-tidy reads the sources as the cross compiler does: its target, its C++ library, its headers.
gcc_include=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include
tidy=$build_dir/tidy
mkdir -p "$tidy"
printf '%s\n' --target=x86_64-w64-mingw32 -std=c++20 "-I$root" "-I$build_dir/art" \
    -DUNICODE -D_UNICODE -DNOMINMAX -D_WIN32_WINNT=0x0A00 -DWINVER=0x0A00 \
    -isystem "$gcc_include/c++" -isystem "$gcc_include/c++/x86_64-w64-mingw32" \
    -isystem "$gcc_include/c++/backward" -isystem /usr/x86_64-w64-mingw32/include \
    -isystem /usr/src/googletest/googletest/include -isystem /usr/src/googletest/googlemock/include \
    >"$tidy/compile_flags.txt"
git ls-files -z -- '*.cpp' | xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p "$tidy" >"$tidy/report.txt" 2>&1 ||
    status=1
# A fault in a header is reported by every source that includes it, under each spelling of its path:
# each is said once, with its notes.
awk '
/^[0-9]+ warnings? generated/ || /^Suppressed [0-9]+ warnings/ || /^Use -header-filter=/ { next }
/:[0-9]+:[0-9]+: (warning|error): / {
    flush()
    key = $0
    while (sub(/\/[^\/:]+\/\.\.\//, "/", key)) {}
}
{ block = block $0 "\n" }
function flush() {
    if (block != "" && !(key in said)) printf "%s", block
    if (key != "") said[key] = 1
    block = ""
    key = ""
}
END { flush() }' "$tidy/report.txt"
exit "$status"
