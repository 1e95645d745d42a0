#!/usr/bin/env bash
# Set-up and build (idempotent), then the demo program folder: made once, brought to the program's
# version on every later run (its data kept), and the program started from it. Only the program
# and mkdata are built; scripts/test.sh builds the rest in the same build folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lorvek_targets=(lorvek mkdata)
source "$root/scripts/setup.sh"
mkdata="$root/build/tools/mkdata/mkdata"
demo="$root/build/demo"
if [ ! -d "$demo" ]; then
  # Made in a temporary folder beside its place and renamed into it, so that an interrupted first
  # run leaves no half-made demo folder behind; leftovers of a killed run go first.
  rm -rf "$root/build"/.demo-new.*
  tmp="$(mktemp -d "$root/build/.demo-new.XXXXXX")"
  trap 'rm -rf "$tmp"' EXIT
  "$mkdata" --demo "$tmp/demo"
  mv -T "$tmp/demo" "$demo"
  rm -rf "$tmp"
  trap - EXIT
elif ! "$mkdata" --set-version "$demo"; then
  echo "run.sh: the demo folder $demo cannot be brought to this program's version;" \
    "move it away to have a fresh one made" >&2
  exit 1
fi
# The demo region's FIAS table, into the mapped "C:\FiasFrmr\" only when that folder holds no
# table of that name yet (in any case of its letters): an installed directory is never replaced.
drive_c="${LORVEK_DRIVE_C:-${XDG_DATA_HOME:-$HOME/.local/share}/lorvek/drive_c}"
fias_dir="$(find "$drive_c" -maxdepth 1 -type d -iname fiasfrmr -print -quit 2>/dev/null || true)"
[ -n "$fias_dir" ] || fias_dir="$drive_c/FiasFrmr"
fias_tmp="$(mktemp -d)"
"$mkdata" --fias "$fias_tmp" >/dev/null
mkdir -p "$fias_dir"
for table in "$fias_tmp"/*.dbf; do
  [ -e "$table" ] || continue
  name="$(basename "$table")"
  if [ -z "$(find "$fias_dir" -maxdepth 1 -iname "$name" -print -quit)" ]; then
    cp "$table" "$fias_dir/$name"
  fi
done
rm -rf "$fias_tmp"
# The demo organisation's HR files and the КЛИВ file, into the mapped "C:\" (written afresh, so
# that their dates pass the imports' age test) unless a different file of that name is there.
hr_tmp="$(mktemp -d)"
"$mkdata" --hr "$hr_tmp" >/dev/null
mkdir -p "$drive_c"
for hr_name in Lorvek.xml Shtat.xml Синхрон.xml; do
  hr_file="$(find "$drive_c" -maxdepth 1 -type f -iname "$hr_name" -print -quit)"
  if [ -z "$hr_file" ]; then
    cp "$hr_tmp/$hr_name" "$drive_c/$hr_name"
  elif cmp -s "$hr_tmp/$hr_name" "$hr_file"; then
    cp "$hr_tmp/$hr_name" "$hr_file"
  fi
done
rm -rf "$hr_tmp"
# The demo's export of the federal portal for "Синхронизация (сравнение) Лорвека с ФРМР", into the
# mapped "C:\Person.xls" only when no file of that name is there.
if [ -z "$(find "$drive_c" -maxdepth 1 -iname person.xls -print -quit 2>/dev/null)" ]; then
  cp "$root/data/demo/samples/Person.xls" "$drive_c/Person.xls"
fi
# The demo's departments file, into the mapped "C:\MyTemp\FrmrXmlTmp\ShtatOtd\FrmrOtd.txt" (written
# afresh, so that its date is today's as the load wants) unless a different file of that name is
# there.
otd_tmp="$(mktemp -d)"
"$mkdata" --samples "$otd_tmp" >/dev/null
shtat_dir="$drive_c/MyTemp/FrmrXmlTmp/ShtatOtd"
otd_file="$(find "$drive_c" -ipath "$drive_c/mytemp/frmrxmltmp/shtatotd/frmrotd.txt" -type f -print -quit 2>/dev/null || true)"
if [ -z "$otd_file" ]; then
  mkdir -p "$shtat_dir"
  cp "$otd_tmp/FrmrOtd.txt" "$shtat_dir/FrmrOtd.txt"
elif cmp -s "$otd_tmp/FrmrOtd.txt" "$otd_file"; then
  cp "$otd_tmp/FrmrOtd.txt" "$otd_file"
fi
# The demo workers' personal-data file, into the mapped
# "C:\MyTemp\FrmrXmlTmp\Vigruz\FrmrLorvek.txt" when none is there.
if [ -z "$(find "$drive_c" -ipath "$drive_c/mytemp/frmrxmltmp/vigruz/frmrlorvek.txt" -type f -print -quit 2>/dev/null || true)" ]; then
  mkdir -p "$drive_c/MyTemp/FrmrXmlTmp/Vigruz"
  cp "$otd_tmp/FrmrLorvek.txt" "$drive_c/MyTemp/FrmrXmlTmp/Vigruz/FrmrLorvek.txt"
fi
rm -rf "$otd_tmp"
cp -f "$root/build/app/lorvek" "$demo/lorvek"
exec "$demo/lorvek" "$@"
