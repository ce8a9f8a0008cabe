#!/usr/bin/env bash
# Makes the user guide's pictures from the program itself, so that they show
# what it does today: the road designed from the example measurement
# (docs/esimerkki), its window and measurement dialog on a virtual X server,
# and pages of its report.  Usage: scripts/guide_pictures.sh [PROGRAM]
# (default build/ruvelko); needs xvfb-run, xdotool, imagemagick and
# poppler-utils.  The pictures go to docs/kuvat/.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/ruvelko}")
out=docs/kuvat
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-1765843200}

# The road of the example: a 2.4 km private road measured every 50 m.
"$program" --measurements docs/esimerkki/mittaus.csv --pavement 3 --prices docs/esimerkki/hinnat.csv \
    --name "Yksityistie Mäkelä" --designer "Maija Mittari" --client "Mäkelän tiekunta" \
    --project-number T-2026-18 --save "$work/makela.ruvelko" --report "$work/makela.pdf"

# The report's summary page and the first section's page.
pages=$(pdfinfo "$work/makela.pdf" | sed -n 's/^Pages: *//p')
pdftoppm -r 60 -png -f 1 -l 1 "$work/makela.pdf" "$work/sivu"
pdftoppm -r 60 -png -f "$((pages - 2))" -l "$((pages - 2))" "$work/makela.pdf" "$work/sivu"
mv "$work"/sivu-*1.png "$out/raportti-yhteenveto.png"
mv "$work"/sivu-*.png "$out/raportti-tieosa.png"

# The window with the road open, then its measurement dialog (Ctrl+Shift+K).
cat > "$work/shoot.sh" <<SHOOT
#!/usr/bin/env bash
set -euo pipefail
"$program" "$work/makela.ruvelko" &
pid=\$!
window=\$(timeout 20 xdotool search --sync --name "^Ruvelko v1.0" | head -n 1) ||
    { kill "\$pid" 2>/dev/null; echo "error: the window did not appear" >&2; exit 1; }
sleep 1
import -window "\$window" "$out/ikkuna.png"
xdotool mousemove --window "\$window" 600 400 sleep 0.2 key ctrl+shift+k
dialog=\$(timeout 20 xdotool search --sync --name "^Kantavuusmittaus$" | head -n 1)
sleep 1
import -window "\$dialog" "$out/mittaus.png"
kill "\$pid"  # nothing was changed: nothing to save
wait "\$pid" || true
SHOOT
chmod +x "$work/shoot.sh"
xvfb-run -a -s "-screen 0 1600x1000x24" "$work/shoot.sh"
echo "pictures in $out/"
