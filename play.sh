#!/usr/bin/env bash
# Sets everything up and starts the game in a window. Arguments go to the game (e.g. --scene Garden01).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
exec build/bin/diver "$@"
