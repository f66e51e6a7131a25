#!/usr/bin/env python3
"""Walks the maps in order as a player who earns every star of each level once, and shows, for
each level, the stat level the coins had by then buy for all three stats; --check fails when a
level's design stat (data/tables/boards.json) is above it.

    python3 tools/levelgen/economy.py [--check] [DATA_DIR]

The coins counted are the least such a player has: every star's bonus once, one plain dive per
level (its 5 coins, nothing for the score), and the coin rewards of the player levels reached by
the stars' points alone. A stat goes from level L to L + 1 for pricePerLevel x L coins.
"""
import json
import os
import sys

PLAIN_DIVE_COINS = 5  # a dive's coins besides its stars, with a score under 1000
POINTS_PER_LEVEL = 201  # progress points from one player level to the next


def map_order(data):
    """The maps in the menu's order (data/menu/maps.json)."""
    with open(os.path.join(data, "menu", "maps.json")) as f:
        return [m["word"] for m in json.load(f)["maps"]]


def find(tree, test, out):
    if isinstance(tree, dict):
        if test(tree):
            out.append(tree)
        for v in tree.values():
            find(v, test, out)
    elif isinstance(tree, list):
        for v in tree:
            find(v, test, out)
    return out


def coin_rewards(data):
    """The coins each player level pays, by level (1 to 100), from the level-reward table."""
    rewards = json.load(open(os.path.join(data, "tables", "levelRewards.json")))["rewards"]
    return {r["level"]: r["amount"] for r in rewards if r["kind"] == "Coin"}


def price_per_level(data):
    menu = json.load(open(os.path.join(data, "prefabs", "CharacterMenu.json")))
    return find(menu, lambda o: "pricePerLevel" in o, [])[0]["pricePerLevel"]


def affordable(coins, price):
    """The highest level all three stats reach from 1 for these coins."""
    level, spent = 1, 0
    while level < 12 and spent + 3 * price * level <= coins:
        spent += 3 * price * level
        level += 1
    return level


def walk(data):
    """One row per level, in the maps' order: (scene, design stat, coins by then, stat bought)."""
    goals = json.load(open(os.path.join(data, "tables", "goals.json")))["levels"]
    boards = {b["scene"]: b for b in json.load(open(os.path.join(data, "tables",
                                                                  "boards.json")))["levels"]}
    bonus = json.load(open(os.path.join(data, "tables", "payout.json")))["starBonus"]
    rewards, price = coin_rewards(data), price_per_level(data)
    coins, points, level = 0, 0, 0
    rows = []
    for map_ in map_order(data):
        for row in sorted((r for r in goals if r["map"] == map_), key=lambda r: r["level"]):
            rows.append((row["scene"], boards[row["scene"]]["stat"], coins,
                         affordable(coins, price)))
            stars = len(row["slots"])
            coins += stars * bonus + PLAIN_DIVE_COINS
            points += stars * bonus
            while points >= POINTS_PER_LEVEL and level < 100:
                points -= POINTS_PER_LEVEL
                level += 1
                coins += rewards.get(level, 0)
    return rows


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    data = args[0] if args else os.path.join(os.path.dirname(__file__), "..", "..", "data")
    over = 0
    for scene, stat, coins, bought in walk(data):
        flag = "" if stat <= bought else "  design stat above what the coins buy"
        over += stat > bought
        if not check or flag:
            print("%-10s design stat %2d  coins %6d  buy stat %2d%s" % (scene, stat, coins, bought,
                                                                      flag))
    return 1 if check and over else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
