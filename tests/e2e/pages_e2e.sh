#!/usr/bin/env bash
# Drags the showcase's looping snap scroll view and checks that the next page snaps to the centre,
# with its dot lit, and compares the snapped view with its reference.
. "$(dirname "$0")/e2e_common.sh" "$@"
fresh_out
play log.txt pages.scenario --scene Showcase
# The Store page (the one after Daily) fills the view; the second dot is the active one.
grep -q '/Canvas/Pages/Content/Store active rect=(90.0,1190.0 900.0x110.0)' "$out/pages.txt" ||
    { grep Pages "$out/pages.txt"; echo "FAILED: the next page is not centred"; exit 1; }
grep -q '/Canvas/Dots/Dot1 active .*color=(0.173,0.243,0.314,1.000)' "$out/pages.txt" ||
    { grep Dots "$out/pages.txt"; echo "FAILED: the second dot is not lit"; exit 1; }
like_reference pages_snapped
echo "e2e ok"
