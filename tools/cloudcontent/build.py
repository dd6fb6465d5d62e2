"""The generated cloud content: the store's price list and the league nodes."""

import os

import documents
import leagues
import players
import store


def outputs(content_dir):
    """(path, fields) of every generated file."""
    cloud = os.path.join(content_dir, "cloud")
    info, end_times = leagues.generate()
    return [
        (store.default_document_path(cloud), store.generate(os.path.join(content_dir, "remote-config.json"))),
        (documents.node_path(cloud, "LeagueInfo"), info),
        (documents.node_path(cloud, "LeaguesEndTime"), end_times),
        (os.path.join(cloud, "LeaguePlayers.json"), players.generate()),
    ]


def build(content_dir, cloud_dir=None):
    written = []
    for path, fields in outputs(content_dir):
        if cloud_dir is not None:
            path = os.path.join(cloud_dir, os.path.relpath(path, os.path.join(content_dir, "cloud")))
        documents.write(path, fields)
        written.append(path)
    return written
