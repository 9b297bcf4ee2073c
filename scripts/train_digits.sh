#!/usr/bin/env bash
# Trains the handwritten-digit model from the digits that Debian's opencv-doc ships and writes
# it to data/digit_model.yml.gz (the recipe is fixed: the same sheet gives the same bytes).
#
#   scripts/train_digits.sh           retrain and replace data/digit_model.yml.gz
#   scripts/train_digits.sh --check   retrain into a temporary file and compare it with the shipped one
set -euo pipefail
cd "$(dirname "$0")/.."
sheet=/usr/share/doc/opencv-doc/examples/data/digits.png
if [ ! -f "$sheet" ]; then
  echo "需要 opencv-doc 带的 $sheet：scripts/setup.sh --tests 会安装它" >&2
  exit 1
fi
cmake --preset release >/dev/null
cmake --build --preset release --target pellumo-train-digits -j2
if [ "${1:-}" = "--check" ]; then
  out=$(mktemp --suffix=.yml.gz)
  trap 'rm -f "$out"' EXIT
  ./build/release/tools/pellumo-train-digits --sheet "$sheet" -o "$out"
  cmp "$out" data/digit_model.yml.gz && echo "data/digit_model.yml.gz is reproduced byte for byte"
else
  ./build/release/tools/pellumo-train-digits --sheet "$sheet" -o data/digit_model.yml.gz
fi
