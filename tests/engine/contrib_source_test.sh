#!/usr/bin/env bash
# scripts/contrib-source on fixture machines: the apt lines it derives for
# Debian's contrib component from each machine's own entries.
set -uo pipefail
script="$1"
work=$(mktemp -d /tmp/contrib-source.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# machine NAME: a fresh root with a bookworm os-release.
machine() {
  root="$work/$1"
  mkdir -p "$root/etc/apt/sources.list.d"
  printf 'PRETTY_NAME="Debian GNU/Linux 12 (bookworm)"\nVERSION_CODENAME=bookworm\n' >"$root/etc/os-release"
}

# expect STATUS EXPECTED_OUTPUT: runs the script on the current root.
expect() {
  local status=$1 expected=$2 output rc
  output=$("$script" "$root" 2>/dev/null)
  rc=$?
  if [ "$rc" != "$status" ] || [ "$output" != "$expected" ]; then
    echo "FAIL $(basename "$root"): status $rc (wanted $status)"
    diff <(echo "$expected") <(echo "$output") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

machine deb822-main-only
cat >"$root/etc/apt/sources.list.d/debian.sources" <<'X'
Types: deb
# a comment inside the stanza
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
X
expect 0 "deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm contrib
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates contrib
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security contrib"

machine one-line-mirror-and-others
cat >"$root/etc/apt/sources.list" <<'X'
# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb http://ftp.jp.debian.org/debian/ bookworm main
deb-src http://ftp.jp.debian.org/debian/ bookworm main
deb [arch=amd64 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm-updates main non-free-firmware
deb https://packages.example.org/apt stable main
deb http://ftp.jp.debian.org/debian/ bullseye main
X
expect 0 "deb http://ftp.jp.debian.org/debian/ bookworm contrib
deb [arch=amd64 signed-by=/etc/apt/keyrings/mirror.gpg] http://mirror.example/debian bookworm-updates contrib"

machine contrib-already-there
echo 'deb http://deb.debian.org/debian bookworm main contrib non-free' >"$root/etc/apt/sources.list"
expect 0 ""

machine contrib-in-another-file
cat >"$root/etc/apt/sources.list.d/debian.sources" <<'X'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
X
echo 'deb http://deb.debian.org/debian bookworm contrib' >"$root/etc/apt/sources.list.d/contrib.list"
expect 0 ""

machine disabled-and-foreign-only
cat >"$root/etc/apt/sources.list.d/debian.sources" <<'X'
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb
URIs: https://deb.nodesource.com/node_20.x
Suites: nodistro
Components: main
X
expect 1 ""

machine several-uris-continued
cat >"$root/etc/apt/sources.list.d/debian.sources" <<'X'
Types: deb deb-src
URIs: http://a.example/debian
 http://b.example/debian
Suites: bookworm
Components: main contrib-extra
Architectures: amd64 i386
X
expect 0 "deb [arch=amd64,i386] http://a.example/debian bookworm contrib
deb [arch=amd64,i386] http://b.example/debian bookworm contrib"

[ "$failures" = 0 ] && echo "all contrib-source cases passed"
exit "$failures"
