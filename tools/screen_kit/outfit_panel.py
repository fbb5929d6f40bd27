"""The character screen's outfit panel of one character: a title and a row of outfit slots, each a
tile in the outfit's colours with its lock and price and its "Select" label, and the panel's
TextureSelection and skin components holding the paths to every slot's parts.

    {"outfitPanel": {"name": "Skin0", "character": "Ace", "model": "SelectionArea/Models/Char0",
                     "skins": "SkinSelection",
                     "outfits": [{"price": 0, "shirt": "#ff8a1f", "shorts": "#2d3a5a"}, ...]}}

`skins` is the component that dresses the model: "SkinSelection" recolours its Torso and Shorts
with each outfit's shirt and shorts colours, "SkinSelection1" shows the model's child OutfitN.
The tile shows the shirt colour over the shorts colour either way."""

SLOT_STEP = 96  # the slots' spacing along the row, centred on the panel
SKIN_KINDS = ("SkinSelection", "SkinSelection1")


def rect(anchor, pos, size, pivot=None):
    r = {"anchor": anchor, "pos": pos, "size": size}
    if pivot is not None:
        r["pivot"] = pivot
    return r


def slot(panel_path, index, count, outfit):
    """Outfit<index>: the tile the player taps to pick (or buy) that outfit."""
    x = (index - (count - 1) / 2) * SLOT_STEP
    return {
        "name": "Outfit%d" % index,
        "rect": rect("center", [x, 6], [88, 108]),
        "components": [
            {"type": "Image", "color": outfit["shirt"], "cornerRadius": 16},
            {"type": "Button", "style": "secondary", "onClick": [
                {"target": panel_path, "type": "TextureSelection", "op": "SelectTexture",
                 "arg": index}]},
        ],
        "children": [
            {"name": "Bottom", "rect": rect("bottom", [0, 0], [88, 32], [0.5, 1]),
             "components": [{"type": "Image", "color": outfit["shorts"], "cornerRadius": 12}]},
            {"name": "Lock", "rect": rect("stretch", [0, 0], [0, 0]),
             "components": [{"type": "Image", "color": "#1d274000", "cornerRadius": 16}],
             "children": [
                 {"name": "Badge", "rect": rect("center", [0, -16], [50, 50]),
                  "components": [{"type": "Image", "color": "#1d2740cc", "sprite": "circle"}]},
                 {"name": "Icon", "rect": rect("center", [0, -16], [30, 30]),
                  "components": [{"type": "Image", "color": "#ffffff", "sprite": "lock"}]},
                 {"name": "PriceStrip", "rect": rect("bottom", [0, -4], [84, 28], [0.5, 1]),
                  "components": [{"type": "Image", "color": "#1d2740d9", "style": "pill"}]},
                 {"name": "Coin", "rect": rect("bottom-left", [5, -8], [22, 22]),
                  "components": [{"type": "Image", "color": "#ffffff", "sprite": "coin"}]},
                 {"name": "Price", "rect": rect("bottom", [12, -6], [62, 28], [0.5, 1]),
                  "components": [{"type": "Text", "text": str(outfit["price"]), "fontSize": 20,
                                  "color": "#ffffff", "alignment": "center", "bold": True}]},
             ]},
            {"name": "Select", "active": False, "rect": rect("stretch", [0, 0], [0, 0]),
             "children": [
                 {"name": "Label", "rect": rect("bottom", [0, -4], [84, 26], [0.5, 1]),
                  "components": [
                      {"type": "Image", "color": "#141c2ee6", "style": "pill"},
                      {"type": "Text", "text": "Select", "fontSize": 19, "color": "#ffffff",
                       "alignment": "center", "bold": True}]},
             ]},
        ],
    }


def skin_component(kind, model, outfits):
    if kind == "SkinSelection":
        return {"type": "SkinSelection", "_shirtMesh": model + "/Torso",
                "_shirtMaterials": [o["shirt"] for o in outfits],
                "pentMesh": model + "/Shorts",
                "_penttMaterials": [o["shorts"] for o in outfits]}
    return {"type": "SkinSelection1",
            "Skins": ["%s/Outfit%d" % (model, i) for i in range(len(outfits))]}


def outfit_panel(fail, parent_path, spec):
    """The panel `spec` describes, under the object at `parent_path`."""
    if not isinstance(spec, dict):
        fail("an object with name, character, model, skins and outfits")
    for key, kind in (("name", str), ("character", str), ("model", str), ("skins", str),
                      ("outfits", list)):
        if not isinstance(spec.get(key), kind):
            fail("\"%s\" must be a %s" % (key, "list" if kind is list else "string"))
    if spec["skins"] not in SKIN_KINDS:
        fail("\"skins\" is one of %s" % ", ".join(SKIN_KINDS))
    outfits = spec["outfits"]
    if not outfits:
        fail("\"outfits\" lists at least one outfit")
    for i, o in enumerate(outfits):
        if not (isinstance(o, dict) and isinstance(o.get("price"), int) and
                not isinstance(o.get("price"), bool) and o["price"] >= 0 and
                isinstance(o.get("shirt"), str) and isinstance(o.get("shorts"), str)):
            fail("outfit %d: {\"price\": whole number >= 0, \"shirt\": colour, \"shorts\": "
                 "colour}" % (i + 1))
    name = spec["name"]
    path = parent_path + "/" + name
    count = len(outfits)
    slots = ["%s/Slots/Outfit%d" % (path, i) for i in range(count)]
    return {
        "name": name,
        "active": False,
        "rect": rect("stretch", [0, 0], [0, 0]),
        "components": [
            {"type": "TextureSelection", "Vpref": spec["character"], "Total": count,
             "Prices": [o["price"] for o in outfits],
             "Locks": [s + "/Lock" for s in slots],
             "Select": [s + "/Select" for s in slots],
             "SelectText": [s + "/Select/Label" for s in slots],
             "PriceText": [s + "/Lock/Price" for s in slots]},
            skin_component(spec["skins"], spec["model"], outfits),
        ],
        "children": [
            {"name": "Title", "rect": rect("top", [0, 14], [460, 40], [0.5, 0]),
             "components": [{"type": "Text", "text": spec["character"] + "'s outfits",
                             "fontSize": 30, "color": "#24324d", "alignment": "center",
                             "bold": True}]},
            {"name": "Slots", "rect": rect("stretch", [0, 20], [0, -20]),
             "children": [slot(path, i, count, o) for i, o in enumerate(outfits)]},
        ],
    }
