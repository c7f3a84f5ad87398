#!/usr/bin/env bash
# Fails when a source file is not formatted as .clang-format says, or when clang-tidy finds one of the
# faults that .clang-tidy names.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror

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
status=0
git ls-files -z -- '*.cpp' | xargs -0 -P "$(nproc)" -n 4 clang-tidy --quiet -p "$tidy" >"$tidy/report.txt" 2>&1 ||
    status=$?
grep -v -e '^[0-9]* warnings\? generated' -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter=' \
    "$tidy/report.txt" || true
exit "$status"
