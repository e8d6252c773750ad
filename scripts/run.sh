#!/usr/bin/env bash
# Installs, builds and starts Quillet. Arguments are files to open.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
exec build/src/quillet "$@"
