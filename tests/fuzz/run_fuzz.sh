#!/bin/sh
# Runs the libFuzzer targets, one after the other, each for a budget of seconds or of executions.
# They are built by CMake in a build folder configured with clang and KENTOUKI_FUZZ=ON (./check does both):
#   cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKENTOUKI_FUZZ=ON \
#     -DKENTOUKI_GENERATE_ASSETS=OFF && cmake --build build-fuzz --target fuzzers
#
#   tests/fuzz/run_fuzz.sh [--seconds N | --runs N] [--build DIR] [FUZZER...]
#   tests/fuzz/run_fuzz.sh SECONDS [BUILD_DIR]            (the older form)
#
# Default: 60 seconds each, build-fuzz, every fuzzer: readers_fuzz (data files, catalogues), key_script_fuzz
# (--keys), command_line_fuzz (the options), profile_fuzz (rows of any kind in a profile, read back as the
# records, the training and the bests read them). The long run recorded in docs/reliability.md is
#   nice -n 19 tests/fuzz/run_fuzz.sh --runs 10000000
# Each fuzzer keeps its corpus in BUILD_DIR/fuzz-run/NAME/corpus between runs; it starts from seeds
# made here: our data, our key scripts, and the extreme cases that once broke the game.
# Prints one Markdown row per fuzzer for the table in docs/reliability.md; exits 1 on a finding.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
budget="-max_total_time=60"
amount="60 s"
build="$root/build-fuzz"
fuzzers=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) budget="-max_total_time=$2"; amount="$2 s"; shift 2 ;;
    --runs) budget="-runs=$2"; amount="$2 runs"; shift 2 ;;
    --build) build=$2; shift 2 ;;
    [0-9]*) budget="-max_total_time=$1"; amount="$1 s"; shift
            if [ $# -gt 0 ] && [ -d "$1" ]; then build=$1; shift; fi ;;
    *_fuzz) fuzzers="$fuzzers $1"; shift ;;
    *) echo "run_fuzz: unknown argument $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
build=$(cd "$build" 2>/dev/null && pwd) || { echo "run_fuzz: no build folder $build (see the top of $0)" >&2; exit 2; }
[ -n "$fuzzers" ] || fuzzers="readers_fuzz key_script_fuzz command_line_fuzz profile_fuzz"

# Seeds: one file per case, in the input form its fuzzer takes.
seed() { printf -- "$2" > "$seeds/$1"; }
make_seeds() {
  case "$1" in
    readers_fuzz)
      # Our own files, each behind the byte that picks its reader (0 player, 1 enemy, 2 group, 3 words).
      i=0
      for kind_dir in "0 player_data" "1 enemy_data" "2 enemy_group_data" "3 word_data"; do
        set -- $kind_dir
        for f in "$root/data/$2"/*.txt; do
          { printf "\\$(printf '%03o' "$1")"; cat "$f"; } > "$seeds/data$i"
          i=$((i + 1))
        done
      done
      enemy='number       :1\nhit points   :%s\nattack       :5\nattack kind  :DIRECT_ATTACK\nattack sound :\ndefence      :0\ninterval     :%s\npicture      :%s\n'
      seed interval_int_max "\\001$(printf "$enemy" 60 2147483647 ./p.png)"
      seed interval_int_min "\\001$(printf "$enemy" 60 -2147483648 ./p.png)"
      seed interval_1e8 "\\001$(printf "$enemy" 60 100000000 ./p.png)"
      seed hp_1e300 "\\001$(printf "$enemy" 1e300 600 '')"
      seed crlf '\001number       :1\r\nhit points   :1e999\r\nattack kind  :DIRECT_ATTACK \r\n'
      member='enemy     :0\nx         :%s\ny         :%s\nrow       :AVANT\n'
      seed x_minus_1e300 "\\002n         :0\ncount     :2\n$(printf "$member" -1e300 1e10)\n$(printf "$member" 1e300 -1e10)"
      seed bigcount '\002n         :0\ncount     :99\nenemy     :-5\n'
      seed empty_player '\000'
      seed player_extremes '\000max HP  :-1e300\nmax SP  :-2147483648\nattack  :1e308\ndefence :nan\n'
      seed words_tricky '\0031 らーめん\n2 しんよう 信用\r\n9 おんな\n-1 ぜんいん\n3 きっっぷ\n2 ヴァ\n1 んあ\n1 っ\n'
      # Behind byte 4, a message catalogue as msgfmt makes them, with a plural entry and a format.
      printf 'msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\nmsgid "速さ %%.1f"\nmsgstr "Speed %%.1f"\n\nmsgid "字"\nmsgid_plural "字たち"\nmsgstr[0] "letter"\nmsgstr[1] "letters"\n' |
        msgfmt --output-file=- - | { printf '\004'; cat; } > "$seeds/catalogue"
      ;;
    key_script_fuzz)
      for f in "$root"/tests/scripts/*.keys; do cp "$f" "$seeds/"; done
      seed out_of_order '9 +A\n3 -A\n3 +SPACE\n0 +DIK_NUMPADENTER # comment\n'
      seed far_frames '99999999 +A\n100000000 +A\n99999999999999999999 -A\n-1 +A\n'
      seed junk '0 +A\001\002\377\r\n1\t-a\n#\n\n2 +ESC extra\n'
      ;;
    command_line_fuzz)
      seed seed_past_32_bits '--seed\0004294967296\000--headless'
      seed frames_0 '--frames\0000\000--headless'
      seed empty_values '--autoplay\000\000--keys\000\000--screenshot-dir\000'
      seed no_draw_shots '--no-draw\000--screenshot-at\0001,5,,10\000--headless'
      seed autoplay '--autoplay\0001e-300:0.5:nosword\000--autoplay\0004:nan'
      seed everything '--headless\000--frames\000600\000--seed\0003\000--keys\000k\000--screenshot-at\000599,1\000--screenshot-dir\000/tmp\000--dump-state\000s.json\000--check-data\000--windowed\000--fullscreen'
      seed junk '--\001\377\376junk\000-h'
      seed contradictions '--frames\0005\000--screenshot-at\0005\000--windowed\000--fullscreen\000--no-draw'
      seed same_file '--headless\000--keys\000k\000--dump-state\000./k\000--autoplay\0000x10'
      ;;
    profile_fuzz)
      # A row is a table's byte (0 runs, 1 waves, 2 presses, 3 settings; +128: each column one of our
      # words), then per column a kind (0 small, 1 int64, 2 real's bits, 3 text, 4 NULL, 5 now, 6 byte).
      seed cleared_run '\200\000\007\000\000\000\000\006\000\000\000\000\000\000\000\000\000'
      seed tiny_fight '\000\005\000\001\000\001\000\001\000\000\003\007cleared\000\005\002\001\000\000\000\000\000\000\000\006\144\006\144\006\000\006\000\006\000\000\001'
      seed huge_ms '\002\000\001\000\001\000\000\003\001A\003\001A\000\001\001\177\377\377\377\377\377\377\377\004'
      seed text_numbers '\000\005\000\001\003\004many\003\004many\000\001\003\001x\003\007cleared\003\002no\003\004slow\003\001?\003\001?\003\001?\003\001?\003\001?\003\001?'
      ;;
  esac
}

rows=""
status=0
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
for name in $fuzzers; do
  fuzzer="$build/tests/$name"
  [ -x "$fuzzer" ] || { echo "run_fuzz: $fuzzer not built (see the top of $0)" >&2; exit 2; }
  out="$build/fuzz-run/$name"
  seeds="$out/seeds"
  rm -rf "$seeds"
  mkdir -p "$out/corpus" "$seeds" "$out/artifacts"
  make_seeds "$name"
  max_len=4096
  [ "$name" = command_line_fuzz ] && max_len=1024
  echo "== $name ($amount)"
  start=$(date +%s)
  result="no crash, no sanitizer report, no leak, no timeout"
  (cd "$out" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$fuzzer" "$budget" -max_len=$max_len -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 -print_final_stats=1 \
    -artifact_prefix="$out/artifacts/" corpus seeds 2>"$out/fuzz.log") || {
    tail -60 "$out/fuzz.log" >&2
    echo "run_fuzz: $name found a problem; inputs in $out/artifacts" >&2
    result="FINDING: see $out/artifacts"
    status=1
  }
  seconds=$(( $(date +%s) - start ))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/fuzz.log" | tail -1)
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$out/fuzz.log" | tail -1)
  units=$(ls "$out/corpus" | wc -l)
  echo "$name: ${runs:-?} executions in $seconds s, peak RSS ${rss:-?} MB, corpus $units inputs"
  rows="$rows| $name (libFuzzer, ASan+UBSan, leaks checked) | $(date +%Y-%m-%d) | $commit | ${runs:-?} executions | ${seconds} s | $result |
"
done
printf '%s' "$rows"
exit $status
