#!/bin/sh
# Packs this build with CPack into a scratch folder and checks the .deb: the
# control fields, every file it must hold (with owner and mode), nothing
# unexpected, and the menu entry, metadata and manual pages as installed.
# Usage: package_test.sh CPACK_CONFIG WORK_FOLDER VERSION
# Exits 77 (skipped) without dpkg-deb.
set -u
config=$1
work=$2
version=$3
command -v dpkg-deb >/dev/null 2>&1 || { echo "dpkg-deb is missing: skipped"; exit 77; }
failures=0

check() {  # check DESCRIPTION COMMAND...
  what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    failures=$((failures + 1))
  fi
}

# Runs a command, showing its output only when it fails.
quiet() {
  out=$("$@" 2>&1) && return 0
  printf '%s\n' "$out" >&2
  return 1
}

rm -rf -- "$work"
mkdir -p -- "$work"
# gzip packs several times faster than the release package's xz; the
# contents are the same.
if ! cpack -G DEB --config "$config" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAILED: cpack could not make the package" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/quorvel_${version}_$arch.deb
[ -f "$deb" ] || { ls -l "$work" >&2; echo "FAILED: no package named ${deb##*/}" >&2; exit 1; }

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
has_field() { [ "$(field "$1")" = "$2" ]; }
depends_on() { field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx -- "$1"; }
check "Package is quorvel" has_field Package quorvel
check "Version is $version" has_field Version "$version"
check "Architecture is $arch" has_field Architecture "$arch"
check "Section is text" has_field Section text
check "Priority is optional" has_field Priority optional
check "Maintainer is set" test -n "$(field Maintainer)"
check "Homepage is set" test -n "$(field Homepage)"
check "Description has a summary" test -n "$(field Description | head -n 1)"
check "Description has a long part" test "$(field Description | wc -l)" -ge 3
for package in libqt6svg6 fonts-dejavu-core apertium-eng-cat apertium-eng-spa apertium-fra-cat \
  apertium-cat-ita apertium-swe-nor apertium-dan-nor apertium-afr-nld hunspell-de-de hunspell-cs hunspell-nl \
  voikko-fi; do
  check "Depends on $package" depends_on "$package"
done
# What dpkg-shlibdeps finds in the binaries; it comes with dpkg-dev.
if command -v dpkg-shlibdeps >/dev/null 2>&1; then
  for package in libc6 libstdc++6 libqt6widgets6; do
    check "Depends on $package (from the binaries)" depends_on "$package"
  done
fi

# The file list: "mode owner/group path" for every regular file and link.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sed 's| \./| /|' | sort > "$work/files"
expect() {  # expect MODE PATH
  if grep -qx -- "$1 root/root $2" "$work/files"; then
    echo "$2" >> "$work/expected"
  else
    echo "FAILED: no $1 root/root $2 in the package:" >&2
    grep -- " $2\$" "$work/files" >&2
    failures=$((failures + 1))
  fi
}
: > "$work/expected"
expect -rwxr-xr-x /usr/libexec/quorvel/quorvel
expect -rwxr-xr-x /usr/libexec/quorvel/quorvel-lists
expect -rwxr-xr-x /usr/bin/quorvel
expect -rwxr-xr-x /usr/bin/quorvel-bfh
expect -rwxr-xr-x /usr/bin/quorvel-lookup
expect -rw-r--r-- /usr/share/applications/quorvel.desktop
expect -rw-r--r-- /usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml
expect -rw-r--r-- /usr/share/icons/hicolor/scalable/apps/quorvel.svg
for size in 16 22 24 32 48 64 128 256; do
  expect -rw-r--r-- "/usr/share/icons/hicolor/${size}x$size/apps/quorvel.png"
done
expect -rw-r--r-- /usr/share/man/man1/quorvel.1.gz
expect -rw-r--r-- /usr/share/man/man1/quorvel-bfh.1.gz
expect -rw-r--r-- /usr/share/man/man1/quorvel-lookup.1.gz
expect -rw-r--r-- /usr/share/doc/quorvel/copyright
expect -rw-r--r-- /usr/share/doc/quorvel/changelog.Debian.gz
# Each pair ships one list, as text or as its container.
for pair in engspa engfre engita engger engswd engnor engdan engfin engczh engdut; do
  list=$(awk '{ print $3 }' "$work/files" | grep -E "^/usr/share/quorvel/wordlists/$pair\.(txt|BFH)\$")
  if [ "$(printf '%s\n' "$list" | grep -c .)" -eq 1 ]; then
    expect -rw-r--r-- "$list"
  else
    echo "FAILED: not one word list for $pair: $list" >&2
    failures=$((failures + 1))
  fi
done
awk '{ print $3 }' "$work/files" | sort > "$work/present"
sort -o "$work/expected" "$work/expected"
extra=$(comm -23 "$work/present" "$work/expected")
check "nothing but the expected files: $extra" test -z "$extra"

# The installed files themselves.
tree=$work/tree
dpkg-deb -x "$deb" "$tree"
entry=$tree/usr/share/applications/quorvel.desktop
check "the menu entry runs the command quorvel" grep -qx 'Exec=quorvel' "$entry"
if command -v desktop-file-validate >/dev/null 2>&1; then
  check "desktop-file-validate finds nothing" test -z "$(desktop-file-validate "$entry" 2>&1)"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  check "appstreamcli validates the metadata" quiet appstreamcli validate --no-net \
    "$tree/usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml"
fi
check "the metadata names release $version" \
  grep -q "<release version=\"$version\"" "$tree/usr/share/metainfo/example.quorvel.Quorvel.metainfo.xml"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
png_size_is() {  # png_size_is FILE SIZE
  [ "$(od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')" = "$2x$2" ]
}
for size in 16 22 24 32 48 64 128 256; do
  check "the ${size}x$size icon is $size pixels square" \
    png_size_is "$tree/usr/share/icons/hicolor/${size}x$size/apps/quorvel.png" "$size"
done
# gzip -n: no file name (flag bit 3) and no time stamp in the header.
gzip_without_name() { [ "$(od -An -tx1 -j3 -N5 "$1" | tr -d ' \n')" = "0000000000" ]; }
for gz in man/man1/quorvel.1.gz man/man1/quorvel-bfh.1.gz man/man1/quorvel-lookup.1.gz doc/quorvel/changelog.Debian.gz; do
  check "$gz is gzip -n" gzip_without_name "$tree/usr/share/$gz"
done
check "the changelog's top entry is version $version" \
  sh -c 'gzip -dc "$1" | head -n 1 | grep -q "^quorvel ($2) "' sh "$tree/usr/share/doc/quorvel/changelog.Debian.gz" "$version"
for pair in engspa engfre engita engger engswd engnor engdan engfin engczh engdut; do
  check "the copyright file names the licence of $pair" \
    grep -qx "Files: usr/share/quorvel/wordlists/$pair\\.\\*" "$tree/usr/share/doc/quorvel/copyright"
done

# quorvel-lookup as installed, for a user who never started the dictionary:
# it finds the installed lists from its own place, and writes nothing.
home=$work/home
mkdir -p -- "$home"
check "quorvel-lookup finds house in the installed English - German list" \
  sh -c 'out=$(HOME="$1" XDG_DATA_HOME="" "$2" --pair German --max 1 house) && [ "${out%% - *}" = house ]' \
  sh "$home" "$tree/usr/bin/quorvel-lookup"
check "quorvel-lookup wrote nothing into a fresh home" test -z "$(ls -A "$home")"
check "the manual page of quorvel-lookup names its exit status" \
  sh -c 'gzip -dc "$1" | grep -q "^\.SH EXIT STATUS"' sh "$tree/usr/share/man/man1/quorvel-lookup.1.gz"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package checks passed: ${deb##*/}"
