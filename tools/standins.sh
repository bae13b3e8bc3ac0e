#!/usr/bin/env bash
# The list of stand-ins: built code that waits on a class or member still to be written says so
# with one marker, `waits: ClassName` or `waits: ClassName::Member`, anywhere in a comment
# (`// waits: Name` on a line of its own, or after the comment's other words). This prints
# every marker in src/ and engine/ as `file:line awaited-name` and fails (exit 1) naming
#  - each stale marker: its class is now defined there (a class or struct definition), or for
#    Class::Member, the member is declared inside that class's definition in a header;
#  - each awaited class that README.md's "What the game does not do" does not name (when
#    the tree has a README.md);
#  - each comment that still says a wait in prose ("comes with", "until then", ...), also when
#    its words run over consecutive comment lines, so that the list stays the only place waits
#    are kept. String literals are not comments: the player's own texts may say anything.
#
#     tools/standins.sh [ROOT]     ROOT defaults to the checkout holding this script
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

# The wordings of a wait kept in prose; matched in comment text only, case-insensitive.
prose='comes? with|coming with|comes? later|later (work|subsystems?)|until then|until (it|they|the [a-z ]+|their [a-z ]+) (comes?|is connected|exists?)|(does|do) not exist yet|exists? yet|(not in|part of) (the|this) game yet|neither yet|stand-in|stands? in for|standing in for|for now|once (it|they|the [a-z ]+) exists?|not yet (built|connected|written|there)|until +(its|their) +(own +)?(art|pictures?|looks?|sprites?|textures?|drawings?) +(comes?|arrives?|(is|are) +(drawn|made|ready))'

sources() {
  local dir
  for dir in src engine; do
    [[ -d "$dir" ]] && find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print
  done | LC_ALL=C sort
}
mapfile -t files < <(sources)
if [[ ${#files[@]} -eq 0 ]]; then
  echo "standins: no src/ or engine/ sources under $root" >&2
  exit 1
fi

# Each line's comment text (after `//`, or inside `/* */`, also a `/* */` comment that runs
# over several lines), string literals removed first, as `file:line:text`; with `blocks`, the
# texts of consecutive commented lines joined into one, at the block's first line.
comments() {
  local mode="$1"
  shift
  awk -v blocks="$([[ "$mode" == blocks ]] && echo 1 || echo 0)" '
    function flush() { if (block != "") print name ":" start ":" block; block = "" }
    FNR == 1 { flush(); inside = 0 }
    {
      line = $0
      gsub(/\\\\/, "", line)
      gsub(/\\"/, "", line)
      gsub(/"[^"]*"/, "\"\"", line)
      # The line read left to right: the text of each comment on it, and whether a `/*` runs on.
      text = ""
      commented = inside
      rest = line
      while (rest != "") {
        if (inside) {
          ends = index(rest, "*/")
          if (ends == 0) { text = text " " rest; rest = "" }
          else { text = text " " substr(rest, 1, ends - 1); rest = substr(rest, ends + 2); inside = 0 }
          continue
        }
        starts = index(rest, "/*")
        slashes = index(rest, "//")
        if (slashes > 0 && (starts == 0 || slashes < starts)) {
          text = text " " substr(rest, slashes + 2)
          commented = 1
          rest = ""
        } else if (starts > 0) {
          rest = substr(rest, starts + 2)
          inside = 1
          commented = 1
        } else rest = ""
      }
      if (!blocks) { if (commented) print FILENAME ":" FNR ":" text; next }
      if (!commented) { flush(); next }
      if (block == "") { name = FILENAME; start = FNR; block = text } else block = block " " text
    }
    END { flush() }' "$@"
}

# Every file that defines class or struct $1 (not a forward declaration, a friend line or a
# comment).
definitions_of() {
  local name="$1"
  grep -lE "^[^/]*\<(class|struct)[[:space:]]+([A-Z_]+[[:space:]]+)?${name}\>[[:space:]]*(final)?[[:space:]]*(:[^;]*|\{.*)?$" \
    "${files[@]}" 2>/dev/null || true
}

# Whether a header defining class $1 declares $2 inside that class's braces.
member_declared() {
  local class="$1" member="$2" header
  while IFS= read -r header; do
    [[ "$header" == *.h ]] || continue
    if awk -v class="$class" -v member="$member" '
      function strip(s) { sub(/\/\/.*/, "", s); gsub(/"[^"]*"/, "\"\"", s); return s }
      {
        line = strip($0)
        if (!inside) {
          pattern = "(^|[^A-Za-z0-9_])(class|struct)[ \t]+([A-Z_]+[ \t]+)?" class "([^A-Za-z0-9_;]|$)"
          if (line ~ pattern && line !~ /;[ \t]*$/) { inside = 1; depth = 0; opened = 0 }
          else next
        }
        rest = line
        while (match(rest, /[{}]/)) {
          if (substr(rest, RSTART, 1) == "{") { depth++; opened = 1 } else depth--
          rest = substr(rest, RSTART + 1)
        }
        if (line ~ ("(^|[^A-Za-z0-9_:~])" member "[ \t]*([({;=\\[]|$)")) found = 1
        if (opened && depth <= 0) inside = 0
      }
      END { exit found ? 0 : 1 }' "$header"; then
      return 0
    fi
  done < <(definitions_of "$class")
  return 1
}

# The README's "What the game does not do" names every awaited class.
readme_section=""
if [[ -f README.md ]]; then
  readme_section="$(awk '/^## /{inside = ($0 == "## What the game does not do")} inside' README.md)"
fi

failures=0
count=0
while IFS=: read -r file line text; do
  name="$(sed -nE 's/(^|.*[^A-Za-z0-9_])waits:[[:space:]]*([A-Z][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)?)([^A-Za-z0-9_:].*)?$/\2/p' <<<"$text")"
  if [[ -z "$name" ]]; then
    echo "$file:$line: a waits marker names no class: write \`// waits: ClassName\` or \`// waits: Class::Member\`"
    failures=$((failures + 1))
    continue
  fi
  count=$((count + 1))
  echo "$file:$line $name"
  if [[ -f README.md ]] && ! grep -qw -- "${name%%::*}" <<<"$readme_section"; then
    echo "$file:$line: README.md's \"What the game does not do\" does not name ${name%%::*}"
    failures=$((failures + 1))
  fi
  if [[ "$name" == *::* ]]; then
    if member_declared "${name%%::*}" "${name##*::}"; then
      echo "$file:$line: stale: ${name} is now declared; connect it and drop the marker"
      failures=$((failures + 1))
    fi
  elif [[ -n "$(definitions_of "$name")" ]]; then
    echo "$file:$line: stale: ${name} is now defined in $(definitions_of "$name" | head -1); connect it and drop the marker"
    failures=$((failures + 1))
  fi
done < <(comments lines "${files[@]}" | grep -E '^[^:]*:[0-9]+:(.*[^A-Za-z0-9_])?waits:' || true)

while IFS= read -r hit; do
  echo "${hit%%:*}:$(cut -d: -f2 <<<"$hit"): a wait in prose; name what it waits for with \`// waits: ClassName\`:$(cut -d: -f3- <<<"$hit")"
  failures=$((failures + 1))
done < <(comments blocks "${files[@]}" | grep -iE ":.*\<(${prose})\>" || true)

if [[ $failures -gt 0 ]]; then
  echo "standins: $count marker(s), $failures problem(s)"
  exit 1
fi
echo "standins: $count marker(s), none stale"
