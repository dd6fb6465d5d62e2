"""The store's price list: document "StoreItems/main", one field per item id holding {"Price": n}."""

import json
import os

import documents

ContentError = documents.ContentError

# The items priced in gems: the boosters, under their profile keys, with the remote configuration's
# booster records as the source of their prices.
BOOSTERS = (("Hint", "HintBoosterData"), ("Arrow", "ArrowBoosterData"), ("Hammer", "HammerBoosterData"),
            ("Target", "TargetBoosterData"), ("Skip", "SkipBoosterData"))
DEFAULT_PRICE = 40


def check_price(item_id, price):
    documents.check_name(item_id)
    if isinstance(price, bool) or not isinstance(price, int) or not 0 <= price <= 2**31 - 1:
        raise ContentError("store item {0}: the price must be a whole number of at least 0".format(item_id))
    return {"Price": price}


def add_store_item(cloud_dir, item_id, price, document="StoreItems/main"):
    """Merges one item into the price document: added or replaced, the other items stay."""
    collection, name = _split(document)
    path = documents.document_path(cloud_dir, collection, name)
    current = documents.read(path) or {}
    current[item_id] = check_price(item_id, price)
    documents.write(path, current)
    return path


def generate(remote_config_path):
    """The price list the game ships with: each booster at its configured gem price."""
    with open(remote_config_path, encoding="utf-8") as f:
        config = json.load(f)
    members = config.get("StandardSetupConfigData", config)
    fields = {}
    for item_id, member in BOOSTERS:
        text = members.get(member) or ""
        record = json.loads(text) if text else {}
        fields[item_id] = check_price(item_id, int(record.get("oneBoosterPriceInGem", DEFAULT_PRICE)))
    return fields


def _split(document):
    parts = document.split("/")
    if len(parts) != 2:
        raise ContentError("{0!r} is not a collection/document path".format(document))
    return parts[0], parts[1]


def default_document_path(cloud_dir):
    return os.path.join(cloud_dir, "StoreItems", "main.json")
