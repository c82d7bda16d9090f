#!/usr/bin/env bash
# make test-flightgear: a real FlightGear flies the bench for a minute, and
# the module's gauges are compared with FlightGear's own values, cycle by
# cycle. Not part of make test: FlightGear is 1.3 GB from Debian. Needs root
# (FlightGear's property server listens on every address, so fgfs runs in a
# network namespace of its own with only loopback) and the built bench.
#
#   tests/flightgear/test_flightgear.sh BUILD_DIR [OUT_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?build folder}" && pwd)"
out="${2:-$build/flightgear}"
bench="$build/apps/kestrovan-panel"
fg_root=/usr/share/games/flightgear
namespace="kestrovan-fg-$$"

[ "$(id -u)" -eq 0 ] || { echo "test-flightgear: run as root (network namespace, FlightGear's Protocol folder)"; exit 2; }
missing=()
for p in flightgear xvfb dbus python3 iproute2; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "test-flightgear: installing ${missing[*]} (FlightGear is about 1.3 GB)"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

rm -rf "$out" && mkdir -p "$out"
# FlightGear reads protocol files from its own Protocol folder only.
"$bench" feed-protocol > "$fg_root/Protocol/kestrovan.xml"
cp "$fg_root/Protocol/kestrovan.xml" "$out/kestrovan.xml"

ip netns add "$namespace"
trap 'ip netns delete "$namespace" 2>/dev/null || true' EXIT
ip netns exec "$namespace" ip link set lo up
echo "test-flightgear: fgfs (c172p over San Francisco) in namespace $namespace, a scripted minute"
ip netns exec "$namespace" python3 "$here/fly_minute.py" "$bench" "$out"
echo "test-flightgear: the module against FlightGear, cycle by cycle"
python3 "$here/compare.py" "$bench" "$out" "$out/test-data"
echo "test-flightgear: the first half minute as make test's data: cp $out/test-data/* $here/"
