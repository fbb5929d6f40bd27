#!/usr/bin/env bash
# Runs scripts/check_layering on a scratch tree per case: the tree holds the script and one
# source file with one include (and an empty platform/core), and the verdict must be the case's.
set -u
script="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0
# file                                   include                           verdict
cases=(
  "platform/controller/zone.cpp          platform/ui/joystick.h            refused"
  "platform/controller/zone.cpp          platform/input/pausable_input.h   allowed"
  "platform/controller/zone.cpp          platform/physics/collider.h       allowed"
  "platform/controller/zone.cpp          platform/render/renderer.h        refused"
  "platform/core/object.cpp              platform/input/input.h            refused"
  "platform/ui/button.cpp                platform/render/renderer.h        refused"
  "platform/rewards/daily.cpp            platform/ui/text.h                allowed"
  "platform/store/prefs.cpp              play/game_play_script.h           refused"
  "play/level.cpp                        platform/view/ui_view.h           refused"
  "play/level.cpp                        platform/ui/button.h              allowed"
  "platform/newfolder/thing.cpp          platform/core/log.h               refused"
)
for c in "${cases[@]}"; do
  read -r file include verdict <<<"$c"
  tree="$scratch/tree"
  rm -rf "$tree"
  mkdir -p "$tree/scripts" "$tree/platform/core" "$tree/$(dirname "$file")"
  cp "$script" "$tree/scripts/check_layering"
  printf '#include "%s"\n' "$include" >"$tree/$file"
  if bash "$tree/scripts/check_layering" >"$scratch/out" 2>&1; then got=allowed; else got=refused; fi
  if [ "$got" != "$verdict" ]; then
    echo "FAIL: $file including $include: $got, expected $verdict"
    cat "$scratch/out"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo "check_layering: ${#cases[@]} cases as the table says"
exit $failed
