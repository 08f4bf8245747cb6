#!/usr/bin/env bash
# Builds and runs the whole test suite: plainly, under AddressSanitizer + UndefinedBehaviorSanitizer,
# and the concurrent tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh dev asan tsan
ctest --preset dev
ctest --preset asan
ctest --preset tsan
