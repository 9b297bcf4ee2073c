#!/usr/bin/env bash
# The program starts without the grading libraries and loads them with its grading module:
#  - pellumo itself links none of OpenCV, Poppler and their libraries;
#  - every function of the program's own that the module uses (the core, the message boxes, the
#    program's files) is exported by pellumo, so that loading the module cannot fail on one.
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

needed="$(nm -D --undefined-only "$module" | awk '{print $2}' | grep pellumo | sort -u)"
[ -n "$needed" ] || fail "$module uses nothing of the program's: not the grading module?"
exported="$(nm -D --defined-only "$program" | awk '{print $3}' | sort -u)"
missing="$(comm -23 <(echo "$needed") <(echo "$exported"))"
if [ -n "$missing" ]; then
  echo "$missing" | c++filt >&2
  fail "pellumo does not export what its grading module uses (above)"
fi
