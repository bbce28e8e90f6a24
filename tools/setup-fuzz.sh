#!/usr/bin/env bash
# Installs what the fuzz targets need on top of tools/setup.sh: Debian's clang and its runtime
# libraries (libFuzzer and the sanitizers' runtimes are only recommended by clang, which
# tools/setup.sh does not install).
set -euo pipefail
cd "$(dirname "$0")/.."

PB_SETUP_EXTRA="${PB_SETUP_EXTRA:-} clang libclang-rt-14-dev" tools/setup.sh
