#!/usr/bin/env bash
# Checks one format in both directions against the independent peer:
#   the two samples dump alike; the peer's dump of our file equals our sample's dump;
#   our dump of the peer's file equals the peer's sample's dump.
# usage: check_peer.sh FORMAT OUR_DRIVER MONO PEER_EXE WORK_DIR
set -euo pipefail
format=$1 ours=$2 mono=$3 peer=$4 work=$5
mkdir -p "$work"
export TZ=UTC
"$ours" "write-$format" "$work/ours.$format"
"$ours" "sample-$format" "$work/ours.sample"
"$mono" "$peer" "write-$format" "$work/peer.$format"
"$mono" "$peer" "sample-$format" "$work/peer.sample"
fail=0
compare() {
    if ! diff -u "$1" "$2" > "$work/$3.diff"; then
        echo "MISMATCH: $3"; head -40 "$work/$3.diff"; fail=1
    fi
}
compare "$work/ours.sample" "$work/peer.sample" "samples"
"$mono" "$peer" "dump-$format" "$work/ours.$format" "$work/peer_read_ours.txt"
compare "$work/ours.sample" "$work/peer_read_ours.txt" "peer-reads-ours"
"$ours" "dump-$format" "$work/peer.$format" "$work/ours_read_peer.txt"
compare "$work/peer.sample" "$work/ours_read_peer.txt" "ours-reads-peer"
exit $fail
