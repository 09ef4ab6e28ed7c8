#!/usr/bin/env bash
# Installs the Debian packages the build, the asset pack and the tests need.
# As root it installs what is missing; otherwise it prints the apt-get line and stops.
set -eu

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libpng-dev zlib1g-dev libstb-dev libpugixml-dev libimagequant-dev libzopfli-dev
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev fonts-dejavu-core
  libespeak-ng-dev libmp3lame-dev
  default-jdk-headless
  xvfb xauth x11-apps openbox python3
  clang-format
  emscripten chromium
  clang libclang-rt-14-dev
)
# The browser tests' npm packages need npm; Node.js builds other than Debian's
# bring their own, which Debian's npm package would conflict with.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -gt 0 ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "install-deps: missing packages; run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

# The browser tests' packages, as the lock file names them.
web_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/web"
if [[ ! -d "$web_tests/node_modules/playwright-core" ||
      "$web_tests/package-lock.json" -nt "$web_tests/node_modules/.package-lock.json" ]]; then
  echo "install-deps: npm ci in tests/web"
  npm ci --prefix "$web_tests" --no-audit --no-fund --loglevel=error
fi
