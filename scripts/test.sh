#!/usr/bin/env bash
# Builds and runs the whole test suite twice: a debug build, then the address + undefined
# sanitizer build; then the test programs whose code runs on worker threads (the engine's pool
# and files, the network clock, saving and quitting, the side files) once more under the thread
# sanitizer.
# Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --tests
jobs=$(nproc)
# The asan test preset sets intercept_tls_get_addr=0: this compiler's sanitizer runtime takes a
# dynamic thread-local block that happens to start 16 bytes into a page for an old-style header and
# reads a garbage range from it, and the leak checker's tracer then crashed at the exit of about
# every second windowed session.
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

# Only the programs with threads: the others run nothing concurrently and would add only time.
# The drawing sessions run in their own xvfb tests above and add nothing here.
echo "== tsan =="
# Those whose code runs on worker threads: the pool, the slot and side-file writers, the network
# clock, saving and quitting, and the screens and subsystems that save side files.
tsan_programs=(engine_tests core_tests flow_tests items_tests economy_tests quests_tests hud_tests)
cmake --preset tsan >/dev/null
# The flow tests play on the islands and with the pictures the build makes from the content.
cmake --build --preset tsan -j "$jobs" --target "${tsan_programs[@]}" \
  islands hud_icons item_icons item_models pet_pictures quest_icons tutorial_pictures \
  news_pictures promo_pictures content_server_sample
# Side by side, as ctest runs them above; each program's output is shown when it fails.
logs=build/tsan/logs
mkdir -p "$logs"
pids=()
for program in "${tsan_programs[@]}"; do
  TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    "build/tsan/tests/$program" --gtest_filter='-PlayThrough*:*Screenshot*:*Windowed*:GlRender*' \
    >"$logs/$program.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "${tsan_programs[$i]}: passed"
  else
    echo "== ${tsan_programs[$i]} failed under the thread sanitizer =="
    tail -n 200 "$logs/${tsan_programs[$i]}.log"
    failed=1
  fi
done
exit "$failed"
