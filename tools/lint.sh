#!/usr/bin/env bash
# Fails when a source file is not formatted as .clang-format says.
set -euo pipefail
source "$(dirname "$0")/common.sh"
cd "$root"
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror
