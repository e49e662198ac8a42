#!/usr/bin/env bash
# Writes src/dynareWords.cpp, the table of the names that Dynare rejects, from
# the installed Dynare, so that the export can say so before Dynare fails on
# it. Run it again for another Dynare version:
#
#     scripts/dynare-words.sh [PREPROCESSOR] > src/dynareWords.cpp
#
# The candidates are the identifiers among the strings of the preprocessor
# (its token names and option names among them), in lower case and of at
# most 63 characters (the longest MATLAB name): Dynare reads its words
# without regard to case. Each candidate is tried as the export
# writes a name of each role, and a role is listed when the preprocessor
# fails on it:
#   variable   var W; in the model at t, t-1, t+1 and in steady_state(W); initval
#   shock      varexo W; in the model at t and t+1; the shocks block's var,
#              stderr and corr
#   parameter  parameters W; W = 0.5; in the model and in a stderr
#   local      #W = 0.5; in the model
# Dynare's driver also gives every parameter a MATLAB variable of its name
# (W = M_.params(1)), so a parameter cannot take the name of a structure the
# driver declares global or saves with the results, nor a keyword of
# MATLAB or Octave (Octave's iskeyword, a superset of MATLAB's): those are
# the second table, compared with their case.
#
# Needs the preprocessor, octave-cli, strings and xargs; runs four probes at
# a time.
set -euo pipefail
export LC_ALL=C

preprocessor=${1:-$(command -v dynare-preprocessor || true)}
[ -x "$preprocessor" ] || { echo "usage: $0 [PATH-TO-dynare-preprocessor]" >&2; exit 2; }
export preprocessor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export work

# The file that writes W in ROLE as the export does.
probe_file() {
	local role=$1 W=$2
	case $role in
	variable)
		cat <<-EOF
			var $W;
			model;
			$W = 0.5*$W(-1) + 0.1*$W(1) + 0*steady_state($W);
			end;
			initval;
			$W = 1;
			end;
		EOF
		;;
	shock)
		cat <<-EOF
			var y_probe;
			varexo $W u_probe;
			model;
			y_probe = 0.5*y_probe(-1) + $W + $W(1) + u_probe;
			end;
			shocks;
			var $W; stderr 0.1;
			var u_probe; stderr 0.1;
			corr $W, u_probe = 0.3;
			end;
		EOF
		;;
	parameter)
		cat <<-EOF
			var y_probe;
			varexo u_probe;
			parameters $W;
			$W = 0.5;
			model;
			y_probe = $W*y_probe(-1) + u_probe;
			end;
			shocks;
			var u_probe; stderr $W;
			end;
		EOF
		;;
	local)
		cat <<-EOF
			var y_probe;
			model;
			#$W = 0.5;
			y_probe = $W*y_probe(-1);
			end;
		EOF
		;;
	esac
}

# probe ROLE WORD: prints "WORD ROLE" when the preprocessor rejects WORD in ROLE.
probe() {
	local dir=$work/$1/$2
	mkdir -p "$dir"
	probe_file "$1" "$2" >"$dir/tarn_probe_file.mod"
	if ! (cd "$dir" && "$preprocessor" tarn_probe_file.mod nolog >/dev/null 2>&1); then echo "$2 $1"; fi
	rm -rf "$dir"
}
export -f probe_file
export -f probe
# Reads "ROLE WORD" lines and probes four at a time.
probe_all() {
	# shellcheck disable=SC2016  # expanded by the inner shell
	xargs -P 4 -n 2 bash -c 'probe "$0" "$1"'
}
roles="variable shock parameter local"

# The probes themselves must be sound: a plain name passes every one of
# them, a word of the language fails every one.
for role in $roles; do
	[ -z "$(probe "$role" tarn_probe)" ] || { echo "the $role probe fails on a plain name" >&2; exit 1; }
	[ -n "$(probe "$role" periods)" ] || { echo "the $role probe accepts the word periods" >&2; exit 1; }
done

strings -n 1 "$preprocessor" | grep -oE '[A-Za-z][A-Za-z0-9_]*' | tr '[:upper:]' '[:lower:]' | awk 'length <= 63' |
	sort -u >"$work/candidates"
for role in $roles; do sed "s/^/$role /" "$work/candidates"; done |
	probe_all | sort >"$work/rejected"

# Case does not matter to Dynare: the upper-case form of every rejected word
# is rejected as well.
while read -r w role; do echo "$role ${w^^}"; done <"$work/rejected" |
	probe_all >"$work/upper"
if [ "$(wc -l <"$work/upper")" -ne "$(wc -l <"$work/rejected")" ]; then
	echo "some words are rejected in lower case only; the table's comparison without case is wrong" >&2
	exit 1
fi

# The driver of a plain model: Dynare's version, its global structures and
# the ones it saves with the results.
probe_dir=$work/driver
mkdir -p "$probe_dir"
probe_file parameter tarn_probe >"$probe_dir/tarn_probe_file.mod"
(cd "$probe_dir" && "$preprocessor" tarn_probe_file.mod nolog >/dev/null)
driver=$probe_dir/+tarn_probe_file/driver.m
version=$(sed -n "s/^M_\.dynare_version = '\(.*\)';$/\1/p" "$driver")
[ -n "$version" ] || { echo "no version in the driver $driver" >&2; exit 1; }
{
	sed -n 's/^global //p' "$driver" | tr ' ' '\n'
	sed -n 's/^ *save(\[[^]]*\], \(.*\));$/\1/p' "$driver" | tr ',' '\n' | tr -d " '" | grep -v '^-'
	octave-cli --no-gui --norc --no-history --no-window-system --quiet --eval 'printf("%s\n", iskeyword(){:})'
} | grep -E '^[A-Za-z_][A-Za-z0-9_]*$' | sort -u >"$work/workspace"
for name in M_ oo_ options_; do
	grep -qx "$name" "$work/workspace" || { echo "the driver $driver does not name $name" >&2; exit 1; }
done

cat <<EOF
// The names that Dynare $version rejects, as scripts/dynare-words.sh found
// them with the preprocessor $preprocessor.
// Do not edit: run the script again, for another version too.
//
// First the words of Dynare's language, in lower case (Dynare reads them
// without regard to case), with the roles in which the preprocessor
// rejects them: every identifier among the preprocessor's strings was
// tried as a variable, a shock, a parameter and a model-local variable,
// written as the export writes them. Then the MATLAB names that no
// parameter can take, since Dynare's driver makes every parameter a
// variable of its name: the structures the driver declares global or saves
// with the results, and the keywords of MATLAB and Octave.

#include "dynareWords.h"

namespace dynareWords {

const Word words[] = {
EOF
awk '{ roles[$1] = roles[$1] (roles[$1] == "" ? "" : " | ") $2 }
     END { for (w in roles) printf "    {\"%s\", %s},\n", w, roles[w] }' "$work/rejected" | sort
cat <<EOF
};
const size_t wordCount = sizeof words / sizeof words[0];

const char* const workspaceNames[] = {
EOF
sed 's/.*/    "&",/' "$work/workspace"
cat <<EOF
};
const size_t workspaceNameCount = sizeof workspaceNames / sizeof workspaceNames[0];

}  // namespace dynareWords
EOF
