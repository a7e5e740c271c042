#!/usr/bin/env bash
# Which reply handlers a corpus reaches: replays the corpus directories once through the libFuzzer
# program with its coverage report on, and looks up each handler of the routing tables in
# net/*Command.cpp (a handler named in a table by its function, or a lambda written in the table at
# its line) among the functions the replay covered. Prints one line per handler not reached and the
# count; exit status 0 (the count is a figure, not a verdict), 2 on a usage or replay error.
#
#   tests/fuzz/handlers-reached.sh build/fuzz/tests/fuzz/net_fuzz build/fuzz/corpus tests/fuzz/corpus
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 NET_FUZZ CORPUS_DIR..." >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/../.." && pwd)"
fuzzer="$1"
shift

# letter number kind(name|line) value file
routes() {
  for file in "$root"/net/*Command.cpp; do
    awk -v file="$(basename "$file")" '
      /CommandFamily table\(/ { on = 1; letter = "" }
      on && letter == "" && match($0, /\047[a-z]\047/) { letter = substr($0, RSTART + 1, 1) }
      on {
        line = $0
        if (pending != "") {
          if (match(line, /&[A-Za-z_0-9]+/)) {
            print letter, pending, "name", substr(line, RSTART + 1, RLENGTH - 1), file; pending = ""
          } else if (index(line, "[]")) {
            print letter, pending, "line", NR, file; pending = ""
          }
        }
        while (match(line, /\{ *[0-9]+,/)) {
          number = substr(line, RSTART + 1, RLENGTH - 2); gsub(/ /, "", number)
          line = substr(line, RSTART + RLENGTH)
          if (match(line, /^ *&[A-Za-z_0-9]+/)) {
            name = substr(line, RSTART, RLENGTH); sub(/^ *&/, "", name)
            print letter, number, "name", name, file
          } else if (match(line, /^ *\[\]/)) {
            print letter, number, "line", NR, file
          } else {
            pending = number
          }
        }
      }
      /return table;/ { on = 0 }
    ' "$file"
  done
}

covered="$(mktemp)"
trap 'rm -f "$covered"' EXIT
if ! "$fuzzer" -runs=0 -print_coverage=1 "$@" > "$covered" 2>&1; then
  echo "handlers-reached: the replay failed:" >&2
  tail -n 20 "$covered" >&2
  exit 2
fi
grep '^COVERED_FUNC' "$covered" > "$covered.f" || true
mv "$covered.f" "$covered"

total=0
reached=0
while read -r letter number kind value file; do
  code="$(printf '%s%03d' "$letter" "$number")"
  total=$((total + 1))
  if [ "$kind" = name ]; then
    hit="$(grep -F "(anonymous namespace)::$value(" "$covered" | grep -cF "net/$file:" || true)"
  else
    hit="$(grep -cE "net/$file:$value\$" "$covered" || true)"
  fi
  if [ "$hit" -gt 0 ]; then
    reached=$((reached + 1))
  else
    echo "not reached: $code ($file, $kind $value)"
  fi
done < <(routes)
echo "handlers reached: $reached of $total"
