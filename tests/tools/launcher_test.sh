#!/bin/sh
# The launcher `quorvel` in a fake installation with a stand-in program and a
# scratch HOME (paths with blanks on purpose): first-use copy, the
# never-overwrite rule for lists the user changed, newer installed lists, the
# data folder's location, finding the program through links and PATH, and a
# missing program.
# Usage: launcher_test.sh LAUNCHER LISTS_TOOL BFH_TOOL
set -u
launcher=$1
lists_tool=$2
bfh_tool=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-launcher-XXXXXX") || exit 1
trap 'rm -rf -- "$scratch"' EXIT
failures=0

check() {  # check DESCRIPTION COMMAND...
  what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

same_file() { cmp -s -- "$1" "$2"; }
missing() { [ ! -e "$1" ]; }

# install_list PAIR TEXT: an installed list, as a container made by quorvel-bfh.
install_list() {
  rm -f -- "$lists/$1.BFH"
  printf '%s\r\n' "$2" > "$lists/$1.txt"
  (cd "$lists" && "$bfh_tool" encrypt "$1.txt" >/dev/null) || echo "FAILED: cannot make $1.BFH" >&2
}

# A fresh installation under "$scratch/pre fix": launcher, stand-in program,
# the list tool, three word lists (containers, as the install ships them). The
# stand-in records its folder and arguments.
install_tree() {
  prefix="$scratch/pre fix"
  rm -rf -- "$prefix"
  mkdir -p -- "$prefix/bin" "$prefix/libexec/quorvel" "$prefix/share/quorvel/wordlists"
  cp -- "$launcher" "$prefix/bin/quorvel"
  chmod +x "$prefix/bin/quorvel"
  cat > "$prefix/libexec/quorvel/quorvel" <<'PROGRAM'
#!/bin/sh
pwd -P > "$QUORVEL_TEST_RECORD"
printf '%s\n' "$@" >> "$QUORVEL_TEST_RECORD"
exit 7
PROGRAM
  chmod +x "$prefix/libexec/quorvel/quorvel"
  cp -- "$lists_tool" "$prefix/libexec/quorvel/quorvel-lists"
  lists="$prefix/share/quorvel/wordlists"
  for pair in engspa engfre engger; do
    install_list "$pair" "$pair - first list"
  done
}

fresh_home() {
  home="$scratch/ho me"
  rm -rf -- "$home"
  mkdir -p -- "$home"
  record="$scratch/record"
  rm -f -- "$record"
}

# run_launcher COMMAND [ARGS]: the launcher with the scratch HOME and no XDG_DATA_HOME.
run_launcher() {
  env -u XDG_DATA_HOME HOME="$home" QUORVEL_TEST_RECORD="$record" "$@"
}

install_tree

# First use: every list copied unchanged, the program started in the data
# folder with the arguments passed on, its exit status passed back.
fresh_home
run_launcher "$prefix/bin/quorvel" -x "two words"
status=$?
data="$home/.local/share/quorvel"
check "program's exit status comes back" [ "$status" -eq 7 ]
for pair in engspa engfre engger; do
  check "first use copies $pair.BFH" same_file "$lists/$pair.BFH" "$data/$pair.BFH"
  check "first use leaves no plain $pair.txt" missing "$data/$pair.txt"
done
check "program runs in the data folder" [ "$(sed -n 1p "$record")" = "$(cd "$data" && pwd -P)" ]
check "arguments reach the program" [ "$(sed -n 2,3p "$record")" = "$(printf '%s\n' -x 'two words')" ]
check "no temporary copies left" [ "$(ls -A "$data" | tr '\n' ' ')" = "engfre.BFH engger.BFH engspa.BFH installed-lists " ]

# A pair with a container or the user's own text file keeps it; a missing
# pair is copied again.
printf 'container' > "$data/engspa.BFH"
rm -f -- "$data/engfre.BFH"
printf 'my own list\n' > "$data/engfre.txt"
rm -f -- "$data/engger.BFH"
run_launcher "$prefix/bin/quorvel"
check "the container stays" [ "$(cat "$data/engspa.BFH")" = container ]
check "a pair with its own text file gets no container" missing "$data/engfre.BFH"
check "the user's own text file stays" [ "$(cat "$data/engfre.txt")" = "my own list" ]
check "a missing pair is copied again" same_file "$lists/engger.BFH" "$data/engger.BFH"
check "still no plain list from the install" missing "$data/engger.txt"

# Newer lists installed: the pair the user left as it was gets the new list at
# the next start; the user's own text file and a changed container are kept,
# and the user is told once how to take the new list.
install_list engspa "engspa - second list"
install_list engfre "engfre - second list"
install_list engger "engger - second list"
message=$(run_launcher "$prefix/bin/quorvel" 2>&1)
check "an unchanged list is replaced by the newer one" same_file "$lists/engger.BFH" "$data/engger.BFH"
check "a changed container is kept" [ "$(cat "$data/engspa.BFH")" = container ]
check "the user's own text file is kept" [ "$(cat "$data/engfre.txt")" = "my own list" ]
case $message in
  *"newer English - Spanish list"*"--take-installed-list engspa"*"newer English - French list"*) ;;
  *) echo "FAILED: no word of the newer lists, got: $message" >&2; failures=$((failures + 1)) ;;
esac
message=$(run_launcher "$prefix/bin/quorvel" 2>&1)
check "told only once" [ -z "$message" ]
rm -f -- "$record"
run_launcher "$prefix/bin/quorvel" --take-installed-list Spanish 2>/dev/null
check "taking the installed list starts no program" missing "$record"
check "taking gives the installed list" same_file "$lists/engspa.BFH" "$data/engspa.BFH"
check "taking keeps the list before" [ "$(cat "$data/engspa_.BFH")" = container ]
check "nothing but containers, the record and the user's own list" \
  [ -z "$(ls -A "$data" | grep -v -e '\.BFH$' -e '^installed-lists$' -e '^engfre\.txt$')" ]

# XDG_DATA_HOME when absolute; a relative one is ignored.
fresh_home
HOME="$home" XDG_DATA_HOME="$scratch/xdg data" QUORVEL_TEST_RECORD="$record" "$prefix/bin/quorvel"
check "absolute XDG_DATA_HOME is used" same_file "$lists/engger.BFH" "$scratch/xdg data/quorvel/engger.BFH"
fresh_home
(cd "$scratch" && HOME="$home" XDG_DATA_HOME="relative" QUORVEL_TEST_RECORD="$record" "$prefix/bin/quorvel")
check "relative XDG_DATA_HOME is ignored" same_file "$lists/engger.BFH" "$home/.local/share/quorvel/engger.BFH"
check "nothing under a relative XDG_DATA_HOME" missing "$scratch/relative"

# Reached through a chain of symbolic links, and by name through PATH.
fresh_home
mkdir -p -- "$scratch/links"
ln -s "../pre fix/bin/quorvel" "$scratch/links/relative-link"
ln -s "$scratch/links/relative-link" "$scratch/links/quorvel"
run_launcher "$scratch/links/quorvel"
check "found through symbolic links" [ -s "$record" ]
fresh_home
run_launcher env PATH="$scratch/links:$PATH" quorvel
check "found through PATH" [ -s "$record" ]

# Without installed lists: a warning, and the program still starts.
fresh_home
mv -- "$lists" "$lists.away"
message=$(run_launcher "$prefix/bin/quorvel" 2>&1)
mv -- "$lists.away" "$lists"
check "starts without installed lists" [ -s "$record" ]
case $message in
  *"word lists are missing"*) ;;
  *) echo "FAILED: missing lists message, got: $message" >&2; failures=$((failures + 1)) ;;
esac

# Without the program: a clear message and no start.
fresh_home
rm -f -- "$prefix/libexec/quorvel/quorvel"
message=$(run_launcher "$prefix/bin/quorvel" 2>&1)
status=$?
check "missing program gives status 127" [ "$status" -eq 127 ]
case $message in
  *"program is missing"*) ;;
  *) echo "FAILED: missing program message, got: $message" >&2; failures=$((failures + 1)) ;;
esac

[ "$failures" -eq 0 ] && echo "launcher: all checks passed"
[ "$failures" -eq 0 ]
