#!/usr/bin/env bash
# The program starts without the grading libraries and loads them with its grading module:
#  - pellumo itself links none of OpenCV, Poppler and their libraries;
#  - every symbol the module leaves to be found at loading time is exported by pellumo: its own
#    code that the module uses (the core, the message boxes, the program's files); anything else
#    (a library the module no longer links) would make loading it fail.
#
#   grading_module_fits.sh PROGRAM MODULE
set -euo pipefail
program="$1"
module="$2"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

if ldd "$program" | grep -Ei 'opencv|poppler'; then
  fail "$program links the grading libraries"
fi
ldd "$module" | grep -q opencv || fail "$module does not link OpenCV: not the grading module?"

needed="$(ldd -r "$module" 2>&1 | sed -n 's/^undefined symbol: \([^[:space:]]*\).*/\1/p' | sort -u)"
echo "$needed" | grep -q pellumo || fail "$module uses nothing of the program's: not the grading module?"
exported="$(nm -D --defined-only "$program" | awk '{print $3}' | sort -u)"
missing="$(comm -23 <(echo "$needed") <(echo "$exported"))"
if [ -n "$missing" ]; then
  echo "$missing" | c++filt >&2
  fail "pellumo does not export what its grading module leaves unresolved (above)"
fi
