#!/usr/bin/env bash
# Parlour's one-stop script: installs what is missing, configures, builds, then plays or tests.
#   ./parlour.sh [game options]     build and play (see ./parlour.sh --help)
#   ./parlour.sh test [ctest args]  build and run the whole test suite
#   ./parlour.sh bench [filter]     build and run the benchmarks
#   ./parlour.sh build              build only
#   ./parlour.sh format-check       fail if a tracked C++ file differs from .clang-format
#   ./parlour.sh format             apply .clang-format to every tracked C++ file
#   ./parlour.sh lint [files...]    clang-tidy with .clang-tidy (default: the files changed since main)
# PARLOUR_PRESET picks the build: release (default), debug or asan (sanitizers).
set -euo pipefail
cd "$(dirname "$0")"

PRESET="${PARLOUR_PRESET:-release}"
JOBS="${PARLOUR_JOBS:-$(nproc)}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libspng-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "parlour: installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "parlour: cannot install packages without root; please run:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  ensure_packages
  cmake --preset "$PRESET" >/dev/null
  cmake --build --preset "$PRESET" -j "$JOBS"
}

cxx_files() { git ls-files '*.cpp' '*.h'; }

case "${1:-}" in
  format-check)
    ensure_packages
    # --Werror turns "would reformat" into a failure; the output names each file and line.
    cxx_files | xargs clang-format --dry-run --Werror
    echo "parlour: every C++ file is formatted"
    ;;
  format)
    ensure_packages
    cxx_files | xargs clang-format -i
    ;;
  lint)
    shift
    build
    command -v clang-tidy >/dev/null || { echo "parlour: lint needs clang-tidy (apt-get install clang-tidy)" >&2; exit 1; }
    files=("$@")
    if [ ${#files[@]} -eq 0 ]; then
      mapfile -t files < <(git diff --name-only --diff-filter=d main -- '*.cpp')
    fi
    [ ${#files[@]} -eq 0 ] && { echo "parlour: no changed .cpp files to lint"; exit 0; }
    clang-tidy -p build/"$PRESET" --quiet "${files[@]}"
    ;;
  test)
    shift
    build
    # Tests never need a display or a sound card.
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      ctest --preset "$PRESET" -j "$JOBS" --timeout 600 "$@"
    ;;
  bench)
    shift
    build
    for b in build/"$PRESET"/bench/*_bench; do
      echo "== $(basename "$b")"
      "$b" --benchmark_filter="${1:-.}" --benchmark_min_time=0.2
    done
    ;;
  build)
    build
    ;;
  *)
    build
    exec build/"$PRESET"/parlour "$@"
    ;;
esac
