#!/bin/sh
# Passes when levelcheck refuses a set: exit code 1 and exactly the expected report.
#   expect-levelcheck-fault.sh LEVELCHECK BLOCKLIST HELD-OUT SET EXPECTED-REPORT
report=$("$1" --blocklist "$2" --held-out "$3" "$4")
code=$?
printf '%s\n' "$report"
[ "$code" -eq 1 ] || { echo "levelcheck exited $code, not 1"; exit 1; }
[ "$report" = "$5" ] || { echo "expected: $5"; exit 1; }
