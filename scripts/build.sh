#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with QP_SANITIZE=1).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
# ccache keys on paths relative to the checkout, so another clone reuses the cache.
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
if [ "${QP_SANITIZE:-0}" = 1 ]; then
  dir=build-asan; extra=(-DQP_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  # The sanitizer build is clang's: only clang checks that a function is
  # called through its own type (-fsanitize=function, part of its
  # "undefined"). CC and CXX, when set, choose another compiler.
  if [ -z "${CXX:-}" ]; then
    if command -v clang++ >/dev/null; then
      export CC=clang CXX=clang++
    else
      echo "clang is not installed (apt-get install -y clang libclang-rt-dev): building with the default compiler," \
        "without the check of function types" >&2
    fi
  fi
else
  dir=build; extra=(-DCMAKE_BUILD_TYPE=Release)
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
# QP_JOBS sets how many compilers run at once (one a core by default).
cmake --build "$dir" -j "${QP_JOBS:-$(nproc)}" >&2
echo "$top/$dir"
