#!/usr/bin/env bash
# Parlour's one-stop script: installs what is missing, configures, builds, then plays or tests.
#   ./parlour.sh [game options]     build and play (see ./parlour.sh --help)
#   ./parlour.sh test [ctest args]  build and run the whole test suite
#   ./parlour.sh bench [filter]     build and run the benchmarks
#   ./parlour.sh build              build only
# PARLOUR_PRESET picks the build: release (default), debug or asan (sanitizers).
set -euo pipefail
cd "$(dirname "$0")"

PRESET="${PARLOUR_PRESET:-release}"
JOBS="${PARLOUR_JOBS:-$(nproc)}"

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libspng-dev
  libsqlite3-dev nlohmann-json3-dev libglm-dev libcli11-dev
  libcairo2-dev libfontconfig-dev fonts-dejavu-core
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

case "${1:-}" in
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
