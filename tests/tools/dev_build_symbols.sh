#!/usr/bin/env bash
# Whether the game binary holds the developer tools: "present" in a development build, "absent" in
# any other (a release build must carry none of their code, not even unused).
set -euo pipefail
binary="$1"
expect="$2"
markers='DeveloperPanel|DebugOption|BillingDebugPopup|VersionDisplayManager|FingerController|InstallDeveloperTools|ImGui::'
found="$(nm -C "$binary" | grep -E -c "$markers" || true)"
case "$expect" in
  present)
    if [ "$found" -eq 0 ]; then echo "no developer tools in $binary"; exit 1; fi ;;
  absent)
    if [ "$found" -ne 0 ]; then
      echo "$found developer-tool symbols in $binary:"; nm -C "$binary" | grep -E "$markers" | head -20; exit 1
    fi ;;
  *) echo "expect present or absent"; exit 2 ;;
esac
echo "developer tools $expect in $binary ($found symbols)"
