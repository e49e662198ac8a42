#!/usr/bin/env bash
# Writes src/dynareWords.cpp, the table of the names that Dynare rejects, from
# the installed Dynare, so that the export can say so before Dynare fails on
# it. Run it again for another Dynare version:
#
#     scripts/dynare-words.sh [PREPROCESSOR [DYNARE-MATLAB-FOLDER]] > src/dynareWords.cpp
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
# MATLAB or Octave (Octave's iskeyword, a superset of MATLAB's), nor a
# function that the driver calls after it has made the parameters: every
# other name the driver of a model with the commands steady, check and
# stoch_simul writes is tried as a parameter of that model, run through
# Dynare in Octave, and listed when Dynare fails (disp, toc, exist, save,
# ...). Those are the second table, compared with their case.
#
# Needs the preprocessor, octave-cli with Dynare's MATLAB folder, strings
# and xargs; runs four probes at a time.
set -euo pipefail
export LC_ALL=C

preprocessor=${1:-$(command -v dynare-preprocessor || true)}
dynare_matlab=${2:-/usr/lib/dynare/matlab}
usage="usage: $0 [PATH-TO-dynare-preprocessor [DYNARE-MATLAB-FOLDER]]"
[ -x "$preprocessor" ] || { echo "$usage" >&2; exit 2; }
[ -f "$dynare_matlab/dynare.m" ] || { echo "no dynare.m in $dynare_matlab; $usage" >&2; exit 2; }
export preprocessor dynare_matlab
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
# The parameter probe with the commands of a user's file after it.
run_file() {
	probe_file "$@"
	printf 'steady;\ncheck;\nstoch_simul(order=1, irf=5, nograph);\n'
}

# run_probe NAME: prints NAME when Dynare, run in Octave, fails on the run
# file with the parameter NAME.
run_probe() {
	local dir=$work/run/$1
	mkdir -p "$dir"
	run_file parameter "$1" >"$dir/tarn_probe_file.mod"
	if ! (cd "$dir" && octave-cli --no-gui --norc --no-history --no-window-system --quiet \
		--eval "addpath('$dynare_matlab'); dynare('tarn_probe_file', 'nolog', 'nograph');" >/dev/null 2>&1); then
		echo "$1"
	fi
	rm -rf "$dir"
}
export -f probe_file
export -f probe
export -f run_file
export -f run_probe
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
run_file parameter tarn_probe >"$probe_dir/tarn_probe_file.mod"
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

# The other names of the driver, outside its texts and not after a dot (a
# field), that are no word already rejected as a parameter: each is tried
# as the parameter of a model that Dynare runs.
[ -z "$(run_probe tarn_probe)" ] || { echo "Dynare fails on the run probe with a plain name" >&2; exit 1; }
[ -n "$(run_probe disp)" ] || { echo "Dynare runs the run probe with a parameter disp" >&2; exit 1; }
sed "s/'[^']*'//g" "$driver" | grep -oE '(^|[^.A-Za-z0-9_])[A-Za-z][A-Za-z0-9_]*' | sed 's/^[^A-Za-z]//' |
	sort -u | grep -vxE 'tarn_probe|y_probe|u_probe' >"$work/driver_names"
awk '$2 == "parameter" { print $1 }' "$work/rejected" | sort -u >"$work/parameter_words"
while read -r name; do
	lower=${name,,}
	grep -qx "$lower" "$work/parameter_words" || grep -qx "$name" "$work/workspace" || echo "$name"
done <"$work/driver_names" | xargs -P 4 -n 1 bash -c 'run_probe "$0"' >>"$work/workspace"
sort -u -o "$work/workspace" "$work/workspace"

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
// with the results, the keywords of MATLAB and Octave, and the names of the
// driver of a model with steady, check and stoch_simul on which Dynare,
// run in Octave with such a parameter, fails (the functions it calls).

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
