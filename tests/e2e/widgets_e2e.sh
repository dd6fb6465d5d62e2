#!/usr/bin/env bash
# The splash, the statistics card and the theme icon: a first start wins the tutorial level; the
# second start's splash (dark, as the first start stored it, with a loading tip), its main page's
# statistics and the settings popup in the light theme are compared with their references.
set -euo pipefail
pellum="$1"
out="$2"
compare="$3"
tests="$4"
date="2027-03-10T09:30:00Z"
rm -rf "$out"
run() { "$tests/e2e/run_on_folder.sh" "$pellum" "$out" "$tests" "$date" "$@"; }
run leagues_first.scenario
run widgets.scenario
grep -q "SplashScreenHandler: loading tip loading-tip-4" "$out/widgets.scenario.log"
"$compare" "$out/widgets_splash.png" "$tests/e2e/references/widgets_splash.png" "$out" widgets_splash
# The main page's account panel shows the default nickname, made from a user id new every run.
for shot in widgets_stats widgets_light_settings; do
    "$compare" "$out/$shot.png" "$tests/e2e/references/$shot.png" "$out" "$shot" --tolerance 64 0.01
done
echo "e2e ok"
