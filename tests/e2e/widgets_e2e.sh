#!/usr/bin/env bash
# The splash, the statistics card and the theme icon: a first start wins the tutorial level; the
# second start's splash (dark, as the first start stored it, with a loading tip), its main page's
# statistics and the settings popup in the light theme are compared with their references.
. "$(dirname "$0")/e2e_common.sh" "$@"
date="2027-03-10T09:30:00Z"
fresh_out data
run() { play "$1.log" "$@" --date "$date"; }
run leagues_first.scenario
run widgets.scenario
grep -q "SplashScreenHandler: loading tip loading-tip-4" "$out/widgets.scenario.log"
like_reference widgets_splash
# The main page's account panel shows the default nickname, made from a user id new every run.
for shot in widgets_stats widgets_light_settings; do
    like_reference "$shot" --tolerance 64 0.01
done
echo "e2e ok"
