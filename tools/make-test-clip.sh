#!/usr/bin/env bash
# Makes the audio tests' fixture: a 1.5 s sine sweep from 200 Hz to 2 kHz,
# mono, 44.1 kHz, encoded as a 64 kbit/s MP3. Needs sox and lame (Debian
# packages "sox" and "lame"); the build and the tests only read the result,
# which is committed. The same tools give the same bytes on every run.
set -euo pipefail
cd "$(dirname "$0")/.."
out="tests/fixtures/audio/sweep.mp3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
sox -R -D -n -r 44100 -c 1 -b 16 "$tmp/sweep.wav" synth 1.5 sine 200-2000 fade 0.01 1.5 0.01 vol 0.5
lame --quiet -b 64 -m m --noreplaygain "$tmp/sweep.wav" "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
