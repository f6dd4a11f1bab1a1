#!/usr/bin/env bash
# Runs every libFuzzer target of build/fuzz for FUZZ_SECONDS each (default 30), each from a
# seed corpus of our own files (assets, recorded matches, stores) and its dictionary, and
# prints one line per target. FUZZ_TARGETS="replay store_load" runs only those;
# FUZZ_JOBS=N runs N targets at once.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/fuzz
seconds=${FUZZ_SECONDS:-30}
jobs=${FUZZ_JOBS:-1}
seeds=$root/tests/fuzz/seeds
assets=$root/assets

# The seeds of one target: files of ours that it reads, copied into its working corpus.
seed() {
  local name=$1 corpus=$2
  mkdir -p "$corpus"
  case $name in
    xml_loader) cp -n "$assets"/*.xml "$assets"/*/*.xml "$corpus"/ ;;
    animator_xml)
      # Each fighter's clips, as the component element the reader is given.
      for f in "$assets"/fighters/*.xml; do
        sed -n '/<component class="Animator">/,/^  <\/component>/p' "$f" \
          >"$corpus/clips_$(basename "$f")"
      done ;;
    catalogues) cp -n "$assets"/catalogues/*.xml "$corpus"/ ;;
    input_file) cp -n "$root"/tests/fighter/data/*.input "$corpus"/ ;;
    physics_settings) cp -n "$assets"/physics.xml "$corpus"/ ;;
    settings) cp -n "$assets"/settings.xml "$corpus"/ ;;
  esac
  if [[ -d $seeds/$name ]]; then cp -n "$seeds/$name"/* "$corpus"/; fi
  return 0
}

run() {
  local target=$1 name=${1#fuzz_}
  local corpus=$bin/corpus/$name log=$bin/$1.log dict=$root/tests/fuzz/$name.dict
  seed "$name" "$corpus"
  local args=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$bin/$name-")
  [[ -f $dict ]] && args+=(-dict="$dict")
  # The store targets write a database per input: on a memory file system when there is one.
  local tmp=${TMPDIR:-/tmp}
  [[ $name == store_* && -d /dev/shm && -w /dev/shm ]] && tmp=/dev/shm
  TMPDIR=$tmp "$bin/$target" "${args[@]}" "$corpus" >"$log" 2>&1
  local rc=$?
  local execs cov
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
  if ((rc == 0)); then
    echo "$target: ${execs:-?} runs in ${seconds}s, coverage ${cov:-?}, $(ls "$corpus" | wc -l) inputs in the corpus, nothing found"
  else
    echo "$target: FOUND A FAULT (exit $rc); see $log and $bin/$name-*"
  fi
  return $rc
}
export -f run seed
export root bin seconds seeds assets

targets=()
for t in "$bin"/fuzz_*; do
  [[ -x $t && ! -d $t && $t != *.log ]] || continue
  name=$(basename "$t")
  if [[ -n ${FUZZ_TARGETS:-} && " $FUZZ_TARGETS " != *" ${name#fuzz_} "* ]]; then continue; fi
  targets+=("$name")
done
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}'
