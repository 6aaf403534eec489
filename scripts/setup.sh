#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, when any is missing. Arguments name
# further packages (the play command's fonts).
set -euo pipefail

packages=(
  wine64 wine64-tools libwine-dev xvfb xauth cmake make g++ pkg-config
  # The command `wine`: the game's launcher runs it when the game starts itself again (Wine does
  # not hand the loader's name on to the programs it starts).
  wine
  libgtest-dev libgmock-dev libjpeg-dev libmd-dev libvorbis-dev
  fonts-liberation2 fonts-dejavu-core
  # Mesa's software OpenGL for Xvfb: the Direct3D tests run under Wine's OpenGL renderer.
  libgl1-mesa-dri libglx-mesa0
  "$@"
)

# One query for all of them: a query per package costs seconds on a busy machine.
installed=" $({ dpkg-query -W -f='${Package}=${Status}\n' "${packages[@]}" 2>/dev/null || true; } |
  awk -F = '$2 == "install ok installed" { printf "%s ", $1 }')"
missing=()
for p in "${packages[@]}"; do
  [[ $installed == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
