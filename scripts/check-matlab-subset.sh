#!/usr/bin/env bash
# Checks that the .m files below the given folders (default: matlab) keep to
# the subset of the language that both MATLAB and GNU Octave run: no
# Octave-only syntax or functions. Prints each offending line as
# file:line: construct, and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- matlab
status=0
while IFS= read -r -d '' file; do
  # Strings and % comments are blanked first, so their text is not code.
  awk -v file="$file" '
    function code_of(line,    out, i, c, prev, in_string) {
      out = ""; prev = ""; in_string = 0
      for (i = 1; i <= length(line); i++) {
        c = substr(line, i, 1)
        if (in_string) {
          if (c == "\x27") {
            if (substr(line, i + 1, 1) == "\x27") { i++; continue }
            in_string = 0; out = out "\x27\x27"; prev = "\x27"
          }
          continue
        }
        if (c == "%") break
        if (c == "\x27" && prev !~ /[A-Za-z0-9_)\]}.\x27]/) { in_string = 1; continue }
        out = out c; prev = c
      }
      return out
    }
    function report(what) { printf "%s:%d: %s\n", file, FNR, what; bad = 1 }
    {
      code = code_of($0)
      if (code ~ /#/) report("# comment")
      if (code ~ /"/) report("double-quoted string")
      if (code ~ /!/) report("! or !=")
      if (code ~ /\+\+|--|[-+*\/^|&]=/) report("++, --, += or another operator-assignment")
      if (code ~ /(^|[^A-Za-z0-9_])(endfunction|endif|endwhile|endfor|endswitch|end_try_catch|unwind_protect|do|until)([^A-Za-z0-9_]|$)/) report("Octave-only keyword")
      if (code ~ /(^|[^A-Za-z0-9_.])printf[ \t]*\(/) report("printf (use fprintf)")
      if (code ~ /(^|[^A-Za-z0-9_.])(rows|columns)[ \t]*\(/) report("rows/columns (use size)")
    }
    END { exit bad }
  ' "$file" || status=1
done < <(find "$@" -name '*.m' -print0 | sort -z)
exit $status
