#!/usr/bin/env bash
# Installs with apt-get whatever of the build and test dependencies is missing.
set -euo pipefail
# chuck-data and planetblupi-music-midi: real MIDI files for the end-to-end tests;
# tmux: the terminal front end's test; SDL2, zlib and the console fonts: the
# graphics screen.
packages=(cmake g++ ninja-build make pkg-config libgtest-dev chuck-data planetblupi-music-midi
          tmux libsdl2-dev zlib1g-dev console-setup-linux)
# --fuzz: clang and its libFuzzer runtime as well, for make fuzz.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
