#!/usr/bin/env bash
# What the benchmarks need beyond the game's own packages: a virtual display for the desktop figures,
# valgrind for the instruction counts.
set -euo pipefail
PB_SETUP_EXTRA="xvfb time bc valgrind ${PB_SETUP_EXTRA:-}" exec "$(dirname "$0")/../tools/setup.sh"
