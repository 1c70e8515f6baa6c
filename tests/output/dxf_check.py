"""Reads a DXF file back with an independent reader and prints what the
tests check, one fact a line."""
import sys

import ezdxf
from ezdxf import recover

doc, auditor = recover.readfile(sys.argv[1])
print("errors", len(auditor.errors))
print("version", doc.dxfversion)
print("codepage", doc.header.get("$DWGCODEPAGE", ""))
print("encoding", doc.encoding)
defined = {layer.dxf.name.lower() for layer in doc.layers}
for layer in doc.layers:
    print("layer", layer.dxf.name, layer.dxf.color, "off" if layer.is_off() else "on",
          "frozen" if layer.is_frozen() else "thawed")
for ltype in doc.linetypes:
    tags = ltype.pattern_tags.tags if ltype.pattern_tags else []
    print("ltype", ltype.dxf.name, " ".join("%g" % t.value for t in tags if t.code in (40, 49)))
for style in doc.styles:
    print("style", style.dxf.name, style.dxf.get("font", ""))
print("extmin", " ".join("%g" % v for v in doc.header.get("$EXTMIN", (0, 0, 0))))
print("extmax", " ".join("%g" % v for v in doc.header.get("$EXTMAX", (0, 0, 0))))


def describe(e, where):
    kind = e.dxftype()
    if e.dxf.layer.lower() not in defined:
        print("undefined-layer", e.dxf.layer)
    extra = ""
    if kind == "ELLIPSE":
        extra = "%g %g %g" % (e.dxf.major_axis[0], e.dxf.major_axis[1], e.dxf.ratio)
    elif kind in ("CIRCLE", "ARC"):
        extra = "%g" % e.dxf.radius
    elif kind == "LWPOLYLINE":
        extra = "%d %d" % (len(e), 1 if e.closed else 0)
    elif kind == "TEXT":
        extra = e.dxf.text
    elif kind == "INSERT":
        extra = e.dxf.name
    print(where, kind, e.dxf.layer, e.dxf.linetype, extra)
    if kind == "LWPOLYLINE":
        print("points", " ".join("%g,%g" % (p[0], p[1]) for p in e.get_points("xy")))


for e in doc.modelspace():
    describe(e, "entity")
for block in doc.blocks:
    if block.name.startswith("*"):
        continue
    print("block", block.name, "%g %g" % (block.block.dxf.base_point[0], block.block.dxf.base_point[1]),
          len(block))
    for e in block:
        describe(e, "in-block")
