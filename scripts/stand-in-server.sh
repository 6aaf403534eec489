#!/usr/bin/env bash
# Starts a stand-in for the game's web server on 127.0.0.1 (installing Python when it is missing),
# so that the online jackpot and the score upload can be seen working. Runs until Ctrl+C.
#   bash scripts/stand-in-server.sh [--port 8080] [--win-at 6] [--win-level 2] [--interval 3000]
# Then, in another terminal: bash scripts/play.sh /server=localhost:8080
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "Installing: python3"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends python3
fi
exec python3 "$root/scripts/stand_in_server.py" "$@"
