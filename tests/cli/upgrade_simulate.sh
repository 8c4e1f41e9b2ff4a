#!/usr/bin/env bash
# vexa-cli upgrade --simulate: the simulated device keeps a byte-identical image, the dump
# of what was sent holds every frame, and a file named for another model is refused.
set -euo pipefail
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
# The tool's test entry point keeps the machine's folders in the test's own.
export VEXA_TEST_FOLDERS="$work/machine"

head -c 5000 /dev/urandom > dorren_zuza_1.07.bin
"$cli" upgrade dorren_zuza_1.07.bin --simulate --fast --dump-received kept.bin --dump-sent sent.bin > out.txt
grep -q "Your firmware has been upgraded!" out.txt

# Ten 512-byte blocks; the image, then zeros.
test "$(stat -c %s kept.bin)" -eq 5120
cmp -n 5000 dorren_zuza_1.07.bin kept.bin
test "$(tail -c 120 kept.bin | tr -d '\0' | wc -c)" -eq 0

# Three-byte messages: wake + 17 for connect, erase and reset, 530 for each of the 10 writes.
test "$(stat -c %s sent.bin)" -eq $(( (3 * 18 + 10 * 530) * 3 ))
# It starts with the wake message and the connect frame's first byte (55 as 9F 05 05).
test "$(head -c 6 sent.bin | od -An -tx1 | tr -d ' \n')" = "ef7f7f9f0505"

cp dorren_zuza_1.07.bin kesto_25_1.0.bin
status=0
"$cli" upgrade kesto_25_1.0.bin --simulate --fast 2> err.txt || status=$?
test "$status" -eq 2
grep -q "Not the matching firmware!" err.txt
echo "vexa-cli upgrade --simulate: ok"
