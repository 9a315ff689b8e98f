#!/usr/bin/env python3
"""Draws the pictures of the command and symbol buttons of the tool panes
(Constrain, Construct, Calculate, Symbols, Annotation Symbols) into res/.

Each picture is a 24 x 24 SVG in the colours of the drawing tools' pictures
(blue figures, red points) turned into a PNG by rsvg-convert. A measurement
shares its figure with the constraint of the same quantity and carries a
badge: an italic x for the exact (symbolic) result, "1.2" for the real one.
Symbol buttons show their character.

Run from anywhere: python3 tools/panel_pictures.py
"""
import os
import subprocess
import sys

BLUE = "#1f3f7f"
RED = "#c03030"
GREY = "#8090b0"
RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")


def line(x1, y1, x2, y2, colour=BLUE, width=1.6, dash=None):
    extra = f' stroke-dasharray="{dash}"' if dash else ""
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"{extra}/>')


def path(d, colour=BLUE, width=1.6, fill="none"):
    return (f'<path d="{d}" stroke="{colour}" stroke-width="{width}" fill="{fill}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def circle(cx, cy, r, colour=BLUE, width=1.6):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" stroke="{colour}" stroke-width="{width}" fill="none"/>'


def point(cx, cy, r=2.2, colour=RED):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{colour}"/>'


def text(x, y, s, size=9, colour=RED, italic=False, weight="bold", anchor="start", family="DejaVu Sans"):
    style = ' font-style="italic"' if italic else ""
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" font-weight="{weight}" '
            f'fill="{colour}" text-anchor="{anchor}"{style}>{s}</text>')


def arrow_head(x, y, dx, dy, colour=BLUE, size=4.0):
    """A filled head at (x, y) pointing along (dx, dy)."""
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    bx, by = x - ux * size, y - uy * size
    px, py = -uy * size * 0.55, ux * size * 0.55
    return (f'<path d="M{x:.2f},{y:.2f} L{bx + px:.2f},{by + py:.2f} L{bx - px:.2f},{by - py:.2f} Z" '
            f'fill="{colour}"/>')


def vector(x1, y1, x2, y2, colour=BLUE):
    return line(x1, y1, x2, y2, colour) + arrow_head(x2, y2, x2 - x1, y2 - y1, colour)


# ---- the figures shared by constraints and measurements ----

FIGURES = {
    "tangency": circle(10, 13, 6.5) + line(2, 4.5, 22, 4.5, RED) + point(10, 6.5, 1.8),
    "slope": line(3, 20, 21, 4) + path("M8,15.5 H15.8 V8.6", GREY, 1.2),
    "perpendicular": line(4, 20, 20, 20) + line(9, 20, 9, 3) + path("M9,15 H14 V20", RED, 1.2),
    "incidence": line(2, 19, 22, 5) + point(12, 12, 2.6),
    "direction": line(4, 20, 21, 20, GREY, 1.2) + vector(4, 20, 19, 6) + path("M13,20 A9,9 0 0 0 10.7,14", RED, 1.2),
    "distance": point(4, 14) + point(20, 14) + line(4, 8, 20, 8, RED, 1.1) + arrow_head(4, 8, -1, 0, RED, 3)
                + arrow_head(20, 8, 1, 0, RED, 3) + line(4, 5, 4, 11, GREY, 0.9) + line(20, 5, 20, 11, GREY, 0.9),
    "angle": line(4, 20, 21, 20) + line(4, 20, 17, 5) + path("M13,20 A9,9 0 0 0 10,13.3", RED, 1.4),
    "congruence": line(3, 8, 11, 4) + line(13, 20, 21, 16) + line(6, 4, 8, 8, RED, 1.3) + line(16, 16, 18, 20, RED, 1.3),
    "coordinate": line(3, 21, 21, 21, GREY, 1.2) + line(3, 21, 3, 3, GREY, 1.2)
                  + line(14, 8, 14, 21, BLUE, 1.1, "2,1.5") + line(3, 8, 14, 8, BLUE, 1.1, "2,1.5") + point(14, 8),
    "radius": circle(12, 12, 9) + line(12, 12, 18.4, 5.6, RED, 1.4) + point(12, 12, 1.8),
    "implicit": path("M3,18 C7,2 11,2 12,12 S17,22 21,6") + text(13, 23, "=0", 7.5),
    "parametric": path("M3,18 C7,2 11,2 12,12 S17,22 21,6") + text(13, 23.2, "(t)", 7.5, RED, True),
    "parallel": line(3, 10, 17, 3) + line(7, 21, 21, 14) + path("M8.5,5.6 l1.8,1.9 l-2.4,0.8", RED, 1.2)
                + path("M12.5,16.6 l1.8,1.9 l-2.4,0.8", RED, 1.2),
    "proportional": line(3, 18, 21, 6) + point(3, 18, 1.8, BLUE) + point(21, 6, 1.8, BLUE) + point(9, 14)
                    + text(9, 9, "t", 8, RED, True),
    "coefficient": vector(3, 20, 11, 14) + vector(5, 22, 21, 10, GREY) + text(13, 9, "k", 9, RED, True),
    "area": path("M4,19 L12,4 L20,16 Z", BLUE, 1.4, "#c8d4ec"),
    "perimeter": path("M4,19 L12,4 L20,16 Z", RED, 1.6) + point(4, 19, 1.6, BLUE) + point(12, 4, 1.6, BLUE)
                 + point(20, 16, 1.6, BLUE),
}

CONSTRAINTS = {
    "CONSTRAIN_TANGENCY": "tangency", "CONSTRAIN_SLOPE": "slope", "CONSTRAIN_PERPENDICULAR": "perpendicular",
    "CONSTRAIN_INCIDENCE": "incidence", "CONSTRAIN_DIRECTION": "direction", "CONSTRAIN_DISTANCE": "distance",
    "CONSTRAIN_ANGLE": "angle", "CONSTRAIN_CONGRUENCE": "congruence", "CONSTRAIN_COORDINATE": "coordinate",
    "CONSTRAIN_CIRCLE_RADIUS": "radius", "CONSTRAIN_EQUATION_IMPLICIT": "implicit",
    "CONSTRAIN_PARALLEL": "parallel", "CONSTRAIN_POINT_PROPORTIONAL": "proportional",
    "CONSTRAIN_VECTOR_COEFFICIENT": "coefficient",
}

MEASUREMENTS = {
    "ANGLE": "angle", "AREA": "area", "CIRCLE_RADIUS": "radius", "COORDINATE": "coordinate",
    "DIRECTION": "direction", "DISTANCE": "distance", "EQUATION_IMPLICIT": "implicit",
    "EQUATION_PARAMETRIC": "parametric", "PERIMETER": "perimeter", "SLOPE": "slope",
    "VECTOR_COEFFICIENT_MEASUREMENT": "coefficient",
}


def badge(symbolic):
    """The corner mark of a measurement: exact or real."""
    back = '<rect x="13" y="14" width="11" height="10" rx="2" fill="white" fill-opacity="0.9"/>'
    if symbolic:
        return back + text(18.5, 22.5, "x", 10, RED, True, "bold", "middle", "DejaVu Serif")
    return back + text(18.5, 22, "1.2", 6.5, RED, False, "bold", "middle")


CONSTRUCTIONS = {
    "CONSTRUCT_ANGLE_BISECTOR": line(3, 20, 21, 20) + line(3, 20, 15, 4) + line(3, 20, 21, 10, RED),
    "CONSTRUCT_DILATION": path("M3,21 L8,13 L12,19 Z", GREY, 1.2) + path("M3,21 L13,5 L21,17 Z") + point(3, 21, 1.8),
    "CONSTRUCT_INTERSECTION": line(3, 19, 21, 6) + line(4, 5, 20, 21) + point(12.2, 12.3, 2.6),
    "CONSTRUCT_MIDPOINT": line(3, 18, 21, 6) + point(3, 18, 1.8, BLUE) + point(21, 6, 1.8, BLUE) + point(12, 12, 2.6),
    "CONSTRUCT_PARALLEL": line(3, 10, 21, 3) + line(3, 21, 21, 14, RED) + point(12, 17.5, 1.8, BLUE),
    "CONSTRUCT_PERP_BISECTOR": line(3, 16, 21, 16) + point(3, 16, 1.8, BLUE) + point(21, 16, 1.8, BLUE)
                               + line(12, 3, 12, 22, RED) + path("M12,12.5 H15.5 V16", GREY, 1.0),
    "CONSTRUCT_POLYGON": path("M4,19 L9,4 L20,7 L18,20 Z", BLUE, 1.5, "#c8d4ec") + point(4, 19, 1.8)
                         + point(9, 4, 1.8) + point(20, 7, 1.8) + point(18, 20, 1.8),
    "CONSTRUCT_PERPENDICULAR": line(3, 16, 21, 16) + line(12, 3, 12, 22, RED) + path("M12,12.5 H15.5 V16", GREY, 1.0)
                               + point(12, 6, 1.8, BLUE),
    "CONSTRUCT_REFLECTION": line(12, 2, 12, 22, GREY, 1.2, "2,1.5") + path("M3,18 L9,18 L9,7 Z")
                            + path("M21,18 L15,18 L15,7 Z", RED),
    "CONSTRUCT_ROTATION": path("M10,21 L20,21 L20,14 Z") + path("M10,21 L5,12 L11,8 Z", RED)
                          + path("M19,10 A9,9 0 0 0 13,6.5", GREY, 1.1) + arrow_head(13, 6.5, -1, -0.2, GREY, 3)
                          + point(10, 21, 1.8, BLUE),
    "CONSTRUCT_TANGENT_TO_CURVE": path("M3,20 C7,6 15,6 21,14") + line(2, 8, 22, 8, RED) + point(11.6, 8.5, 1.8, BLUE),
    "CONSTRUCT_TRANSLATION": path("M3,20 L9,20 L6,14 Z") + path("M13,11 L19,11 L16,5 Z", RED)
                             + vector(7, 12, 13, 7, GREY),
    "CONSTRUCT_AREA_UNDER_ARC": '<path d="M3,20 L3,13 A10,10 0 0 1 21,11 L21,20 Z" fill="#c8d4ec"/>'
                                + path("M3,13 A10,10 0 0 1 21,11") + line(2, 20, 22, 20, GREY, 1.2),
}

# The symbol buttons: command name and character (the view's symbol table).
GREEK = [
    ("ALPHA", 0x3B1), ("BETA", 0x3B2), ("GAMMA", 0x3B3), ("DELTA", 0x3B4), ("EPSILON", 0x3B5),
    ("ZETA", 0x3B6), ("ETA", 0x3B7), ("THETA", 0x3B8), ("IOTA", 0x3B9), ("KAPPA", 0x3BA),
    ("LAMDA", 0x3BB), ("MU", 0x3BC), ("NU", 0x3BD), ("XI", 0x3BE), ("OMICRON", 0x3BF),
    ("PI", 0x3C0), ("RHO", 0x3C1), ("SIGMA", 0x3C3), ("TAU", 0x3C4), ("UPSILON", 0x3C5),
    ("PHI", 0x3C6), ("CHI", 0x3C7), ("PSI", 0x3C8), ("OMEGA", 0x3C9),
]
UPPER = {"ALPHA": 0x391, "BETA": 0x392, "GAMMA": 0x393, "DELTA": 0x394, "EPSILON": 0x395, "ZETA": 0x396,
         "ETA": 0x397, "THETA": 0x398, "IOTA": 0x399, "KAPPA": 0x39A, "LAMDA": 0x39B, "MU": 0x39C,
         "NU": 0x39D, "XI": 0x39E, "OMICRON": 0x39F, "PI": 0x3A0, "RHO": 0x3A1, "SIGMA": 0x3A3,
         "TAU": 0x3A4, "UPSILON": 0x3A5, "PHI": 0x3A6, "CHI": 0x3A7, "PSI": 0x3A8, "OMEGA": 0x3A9}
ANNOTATION_SYMBOLS = [
    ("ANGLE", 0x2220), ("APPROX_EQUAL", 0x2248), ("CONGRUENT", 0x2245), ("DEGREES", 0xB0), ("GT", 0x3E),
    ("GT_EQUAL", 0x2265), ("LT", 0x3C), ("LT_EQUAL", 0x2264), ("MEASURED_ANGLE", 0x2221), ("NOT_EQUAL", 0x2260),
    ("NOT_PARALLEL", 0x2226), ("PARALLEL", 0x2225), ("PLUS_MINUS", 0xB1), ("RIGHT_ANGLE", 0x221F),
    ("SIMILAR", 0x223C), ("TRIANGLE", 0x394),
]


def glyph(code):
    return text(12, 18, f"&#x{code:X};", 17, BLUE, False, "normal", "middle", "DejaVu Sans")


def pictures():
    for name, figure in CONSTRAINTS.items():
        yield name, FIGURES[figure]
    for name, body in CONSTRUCTIONS.items():
        yield name, body
    for quantity, figure in MEASUREMENTS.items():
        yield f"CALC_{quantity}_SYMBOLIC", FIGURES[figure] + badge(True)
        yield f"CALC_{quantity}_REAL", FIGURES[figure] + badge(False)
    for name, code in GREEK:
        yield f"SYMBOL_LC_{name}", glyph(code)
        yield f"SYMBOL_UC_{name}", glyph(UPPER[name])
    for name, code in ANNOTATION_SYMBOLS:
        yield f"SYMBOL_{name}", glyph(code)


def main():
    for name, body in pictures():
        svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">{body}</svg>'
        out = os.path.join(RES, name.lower() + ".png")
        subprocess.run(["rsvg-convert", "-w", "24", "-h", "24", "-o", out], input=svg.encode(), check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
