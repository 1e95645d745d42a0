#!/usr/bin/env bash
# Set-up and build (idempotent), make the demo program folder once, start the program from it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/setup.sh"
demo="$root/build/demo"
if [ ! -d "$demo" ] && [ -x "$root/build/tools/mkdata/mkdata" ]; then
  "$root/build/tools/mkdata/mkdata" --demo "$demo"
fi
mkdir -p "$demo"
cp -f "$root/build/app/lorvek" "$demo/lorvek"
exec "$demo/lorvek" "$@"
