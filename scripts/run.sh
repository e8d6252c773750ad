#!/usr/bin/env bash
# Installs, builds and starts Quillet. Arguments are files to open. Only the program is built,
# with what it loads at run time (its pictures and translations); scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh quillet
exec build/src/quillet "$@"
