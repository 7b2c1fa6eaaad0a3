#!/bin/sh
# Builds the libFuzzer targets into build-fuzz/ with clang and runs each one for a bounded
# time over its corpus in fuzz/corpus/. Fails when any target finds a crash, a sanitizer
# report, a broken check or an input that hangs; the input is kept in build-fuzz/artifacts/.
#
#   scripts/fuzz.sh [TARGET...]      e.g. scripts/fuzz.sh fuzz_melody
#   FUZZ_SECONDS=300 scripts/fuzz.sh  a longer run (default 20 s per target)
set -e
cd "$(dirname "$0")/.."
SECONDS_EACH=${FUZZ_SECONDS:-20}
BUILD=build-fuzz

mkdir -p "$BUILD"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DQUORVAN_FUZZ=ON -DQUORVAN_TESTS=OFF >"$BUILD/configure.log" 2>&1 ||
  { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" --target fuzzers

targets="$*"
[ -n "$targets" ] || targets=$(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp$//' | grep -v '^fuzz_support$')
mkdir -p "$BUILD/artifacts" "$BUILD/logs"
pids=""
for target in $targets; do
  # New inputs go to a scratch corpus; the corpus in git stays as it is.
  mkdir -p "$BUILD/corpus/$target" "fuzz/corpus/${target#fuzz_}"
  "$BUILD/fuzz/$target" -max_total_time="$SECONDS_EACH" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$BUILD/artifacts/$target-" \
    "$BUILD/corpus/$target" "fuzz/corpus/${target#fuzz_}" >"$BUILD/logs/$target.log" 2>&1 &
  pids="$pids $!:$target"
done
passed=0
failed=0
for entry in $pids; do
  pid=${entry%%:*}
  target=${entry#*:}
  if wait "$pid"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/logs/$target.log")
    echo "fuzz: $target ok, $runs runs in ${SECONDS_EACH}s"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz: $target FAILED (log $BUILD/logs/$target.log)"
    grep -E "ERROR|runtime error|expected|Test unit written" "$BUILD/logs/$target.log" | head -20
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
