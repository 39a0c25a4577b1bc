#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]: builds the fuzz targets, makes their seeds and runs each
# target for SECONDS on a fresh copy of its seeds. Crashing inputs land in
# build-fuzz/artifacts/<target>/, logs in build-fuzz/logs/. Exits non-zero on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(open_archive extract names stored_name)

bash fuzz/build.sh
bash fuzz/make-seeds.sh
out=$PWD/build-fuzz
status=0
for t in "${targets[@]}"; do
  corpus=$out/corpus/$t artifacts=$out/artifacts/$t log=$out/logs/$t.log
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts" "$out/logs"
  cp "$out/seeds/$t"/* "$corpus"/
  if "$out/${t}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
       -artifact_prefix="$artifacts/" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    echo "$t: ok, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs in ${seconds}s"
  else
    status=1
    echo "$t: FINDING (log $log, input in $artifacts/)"
    grep -m1 -E '^==[0-9]+==ERROR|runtime error|deadly signal|Timeout|out-of-memory' "$log" || tail -n 20 "$log"
  fi
done
exit $status
