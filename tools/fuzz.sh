#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each for the given time on its seed corpus and dictionary, as many at once
# as there are cores; fails when a target finds something (the input is left in the
# build folder, the target's output is shown).
#   tools/fuzz.sh [seconds-per-target] [fuzz-build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${2:-$here/build-fuzz}"

# target, seed corpus, dictionary
targets=(
  "zephra_request_fuzz blackbox/fuzz/corpus_requests blackbox/fuzz/requests.dict"
  "zephra_bb_fuzz blackbox/fuzz/corpus blackbox/fuzz/requests.dict"
  "zephra_rtf_fuzz base/fuzz/corpus base/fuzz/rtf.dict"
  "zephra_project_fuzz project/fuzz/corpus project/fuzz/project.dict"
  "zephra_ifc_fuzz project/fuzz/corpus_ifc project/fuzz/ifc.dict"
  "zephra_lcc_fuzz calc/fuzz/corpus calc/fuzz/lcc.dict"
  "zephra_zsel_fuzz app/core/fuzz/corpus_zsel app/core/fuzz/zsel.dict"
  "zephra_settings_fuzz app/core/fuzz/corpus_settings app/core/fuzz/settings.dict"
)

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZEPHRA_FUZZ=ON -DZEPHRA_SANITIZE=ON -DZEPHRA_BUILD_GUI=OFF -DZEPHRA_BUILD_BENCH=OFF \
  -DZEPHRA_BUILD_32BIT=OFF >/dev/null
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
cmake --build "$build" --target "${names[@]}" zephra-catgen -j "${ZEPHRA_JOBS:-$(nproc)}"

# The command-dispatch target reads the catalogue next to it: a small one of its own
# (one type per series), so that every input searches, loads and computes quickly.
rm -rf "$build/fuzz-catalogue"
"$build/bin/zephra-catgen" --types 1 --seed 1 --no-pictures --out "$build/fuzz-catalogue" >/dev/null
cp "$build/fuzz-catalogue/ZephraDB.db" "$build/bin/ZephraDB.db"
# Every target needs its seeds and dictionary (and the library target its catalogue):
# a target without them would fuzz nothing and say nothing.
missing=0
for t in "${targets[@]}"; do
  read -r name corpus dict <<<"$t"
  if [ -z "$(ls -A "$here/$corpus" 2>/dev/null)" ] || [ ! -s "$here/$dict" ]; then
    echo "== $name: seed corpus $corpus or dictionary $dict missing" >&2
    missing=1
  fi
done
if [ ! -s "$build/bin/ZephraDB.db" ]; then
  echo "== zephra_bb_fuzz: catalogue $build/bin/ZephraDB.db missing" >&2
  missing=1
fi
[ "$missing" -eq 0 ] || exit 1
# Each target runs single-threaded: start one per core, show a target's log when it fails.
jobs="${ZEPHRA_FUZZ_JOBS:-$(nproc)}"
logs="$build/fuzz-logs"
rm -rf "$logs" && mkdir -p "$logs"
declare -A pid_name=()
failed=0
reap() {
  local done_pid=""
  wait -n -p done_pid && return 0
  echo "== ${pid_name[$done_pid]}: finding or failure" >&2
  cat "$logs/${pid_name[$done_pid]}.log" >&2
  failed=1
}
running=0
for t in "${targets[@]}"; do
  read -r name corpus dict <<<"$t"
  if [ "$running" -ge "$jobs" ]; then reap; running=$((running - 1)); fi
  echo "== $name (${seconds} s)"
  bash "$here/tools/fuzz_target.sh" "$build" "$name" "$here/$corpus" "$seconds" "$here/$dict" \
    >"$logs/$name.log" 2>&1 &
  pid_name[$!]="$name"
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do reap; running=$((running - 1)); done
exit "$failed"
