#!/usr/bin/env bash
# Builds the host and the sample native core, then runs the host on the shipped sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh release
exec build/release/app/morvane-host --core-dir build/release/samples --data samples/data "$@"
