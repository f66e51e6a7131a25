#!/usr/bin/env bash
# Retakes the README's gift, chest and item pictures in docs/ from a build:
#   tools/docs/pictures.sh BUILD_DIR
# Each picture starts from a store of its own, so one picture's taps never reach another's.
set -euo pipefail
build=$(cd "${1:?usage: pictures.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/../.." && pwd)
stores=$(mktemp -d)
trap 'rm -rf "$stores"' EXIT

shot() {
    local out=$1
    shift
    "$build/bin/diver" screenshot --data "$root/data" --scene Menu \
        --prefs "$stores/$(basename "$out" .png).sqlite" --set GraphicsQuestion=1 \
        --out "$root/docs/$out" "$@"
}

# The balances of a player at level 12, shown over the character menu.
player=(--set Coins=1250 --set Diamonds=14 --set Level=12)
menu=Canvas/CharacterMenu
hats=$menu/Label/HatsLabel/ScrollRect/Content
chest="tap@5:Canvas/ChestButton tap@10:Canvas/ChestMenu/Label/Open"
giftTime=(--set GiftYear=2025 --set GiftMonth=3 --set GiftDay=1 --set GiftHour=4 --set GiftMinute=17 --set GiftSecond=0)

shot gift-ready.png --clock 2025-03-01T12:00:00 --endpoint clock --input "tap@30:Canvas/GiftButton" --frames 90
shot gift-waiting.png --clock 2025-03-01T12:00:00 --endpoint clock --set Gift=7 "${giftTime[@]}" --input "tap@30:Canvas/GiftButton" --frames 90
shot gift-offline.png --endpoint fail --set Gift=7 --input "tap@30:Canvas/GiftButton" --frames 90
shot chest-spin.png --endpoint fail --set Chests=1 --seed 2 --input "$chest" --frames 41
shot chest-result.png --endpoint fail --set Chests=1 --seed 2 --input "$chest" --frames 200
shot readable/gift-waiting.png "${player[@]}" --clock 2025-03-01T12:00:00 --endpoint clock --set Gift=3 --set GiftYear=2025 --set GiftMonth=3 --set GiftDay=1 --set GiftHour=10 --set GiftMinute=0 --set GiftSecond=0 --input "tap@30:Canvas/GiftButton" --frames 90
shot readable/character-menu.png "${player[@]}" --input "tap@30:Canvas/CharacterButton" --frames 90
shot readable/hair-list.png "${player[@]}" --set Hair3=1 --input "tap@30:Canvas/CharacterButton tap@60:$menu/AppearanceButton" --frames 120
shot readable/outfit-list.png "${player[@]}" --set Language=1 --input "tap@30:Canvas/CharacterButton tap@60:$menu/OutfitButton" --frames 120
shot readable/hat-list.png "${player[@]}" --set Language=4 --set Hat3=1 --input "tap@30:Canvas/CharacterButton tap@60:$menu/HatsButton" --frames 120
shot readable/trick-list.png "${player[@]}" --set Trick0=1 --set Trick3=1 --input "tap@30:Canvas/CharacterButton tap@60:$menu/TricksButton" --frames 120
shot readable/buy-dialog.png "${player[@]}" --input "tap@30:Canvas/CharacterButton tap@60:$menu/HatsButton tap@90:\"$hats/Hat (5)\"" --frames 120
shot readable/chest-result.png "${player[@]}" --endpoint fail --set Chests=1 --seed 3 --input "$chest" --frames 200
