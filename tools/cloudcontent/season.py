"""The season end of a local cloud's server, set as its administrator (the game cannot write it):
`end_season(data_dir, when)` moves every league's end to `when` ("yyyy-MM-ddTHH:mm:ssZ"; by default
now), so the next start of the game after that moment closes the season."""

import datetime
import json
import os
import sqlite3


def end_season(data_dir, when=None):
    path = os.path.join(data_dir, "cloud", "server", "cloud.db")
    if not os.path.isfile(path):
        raise OSError("no local cloud server in " + data_dir)
    if when is None:
        when = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ")
    text = datetime.datetime.strptime(when, "%Y-%m-%dT%H:%M:%SZ").strftime("%Y-%m-%dT%H:%M:%SZ")
    db = sqlite3.connect(path, timeout=5)
    try:
        row = db.execute("SELECT data FROM realtime WHERE id = 1").fetchone()
        tree = json.loads(row[0]) if row else {}
        times = tree.get("LeaguesEndTime")
        if not isinstance(times, dict) or not times:
            raise OSError("the server runs no leagues")
        tree["LeaguesEndTime"] = {key: text for key in times}
        db.execute("INSERT OR REPLACE INTO realtime(id, data) VALUES(1, ?)", (json.dumps(tree),))
        db.commit()
    finally:
        db.close()
    return text
