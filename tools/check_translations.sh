#!/usr/bin/env bash
# One language per window and file: draws every window (tools/screens.sh) and writes
# every sample file (tools/samples.sh) in German and in English with the record of
# translation misses on (the screenshot tool records there also each text a window shows
# in the other language, tools/screens/language_check.h), and every window once more made
# in the other language and switched at run time (--switch-language: a text of the old
# language left after the switch is a miss), then checks the English sample
# files for German words (tools/check_english_samples.py), the file choosers' filters
# for file kinds without translation (tools/check_file_filters.py), the data sheets'
# pages (tools/check_datasheets.py) and the comparison's fans (tools/check_comparison_sample.py).
# Fails naming each missing text: its key, language and window or file.
#   tools/check_translations.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -m "${1:-$here/build}")"
misses="$build/translation-misses.txt"
cuts="$build/report-cuts.txt"
rm -f "$misses" "$cuts"
export ZEPHRA_TRANSLATION_MISSES="$misses"
# The sample printouts' memos whose text does not fit (base/ui/report/report_output.cpp).
export ZEPHRA_REPORT_CUTS="$cuts"
# The switched windows first, then German, so the pictures left in build/screens are
# the English ones. The tools' own failures (a broken window, a sample not written) fail
# the check too.
quiet() { grep -v '^ok \|^/' || true; }
bash "$here/tools/screens.sh" "$build" --lang 1031 --switch-language | quiet
bash "$here/tools/screens.sh" "$build" --switch-language | quiet
bash "$here/tools/screens.sh" "$build" --lang 1031 | quiet
bash "$here/tools/screens.sh" "$build" | quiet
bash "$here/tools/samples.sh" "$build" --lang 1031 | quiet
bash "$here/tools/samples.sh" "$build" | quiet
unset ZEPHRA_TRANSLATION_MISSES ZEPHRA_REPORT_CUTS
status=0
if [ -s "$cuts" ]; then
  sort -u "$cuts" | awk -F '\t' '{ printf "cut in a printout: %s page %s, %s: \"%s\"\n", $1, $2, $3, $4 }'
  echo "$(sort -u "$cuts" | wc -l) cut texts in the sample printouts (list in $cuts)" >&2
  status=1
fi
if [ -s "$misses" ]; then
  sort -u "$misses" | awk -F '\t' '{ printf "translation miss: \"%s\" (language %s) in %s\n", $1, $2, $3 }'
  echo "$(sort -u "$misses" | wc -l) translation misses (list in $misses)" >&2
  status=1
fi
python3 "$here/tools/check_english_samples.py" "$build/samples" "$build/bin" || status=1
# The file kinds of the file choosers' filters, which no window shows before it is used.
python3 "$here/tools/check_file_filters.py" "$here" "$build/bin" || status=1
# The printed data sheets of both languages: tables with their headers, axis titles once.
python3 "$here/tools/check_datasheets.py" "$build/samples" "$build/samples-de" || status=1
# The comparison sample of both languages: fans, article numbers and sound sides of the
# catalogue.
python3 "$here/tools/check_comparison_sample.py" "$build/bin" "$build/samples" \
  "$build/samples-de" || status=1
exit $status
