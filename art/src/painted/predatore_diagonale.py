"""The painted hunter climbing the picture on a diagonal, tail tip at the bottom, drawn for one size of copy.

The tail tip is where the hunter stands on its number, so the drawing is rendered and keyed, and its tip nudged
until the lowest solid pixel lands where the game needs it (the picture's tail_tip in the manifest): in the stored
picture, and on the pixel above the tick in the copy the number line shows. The search starts from that pixel.
"""

import functools

import numpy as np

from pipeline import raster
import shrimp as s
import svgkit as k

TIP_SEARCH_STEPS = 40
# Where the search starts within the pixel the tip must land on: its middle across, most of the way down.
TIP_START_IN_PIXEL = (0.5, 0.7)
# Below this many pixels per drawing unit the far legs and the far claw are left out: in so small a copy they
# would only fill the gaps between the near legs.
FAR_SIDE_GRAIN = 0.3
# In those small copies only these near legs are drawn.
SMALL_LEGS = (0, 1, 2)

WIDTHS = [(0.0, 0.0), (0.025, 1.8), (0.07, 5.0), (0.14, 8.5), (0.25, 11.5), (0.4, 14.5), (0.55, 17.0),
          (0.64, 19.5), (0.78, 20.5), (0.88, 18.5), (0.95, 13.5), (1.0, 6.0)]
RINGS = [(0.0, 0.15), (0.15, 0.26), (0.26, 0.36), (0.36, 0.45), (0.45, 0.53), (0.53, 0.6), (0.6, 0.66)]
CARAPACE_T = 0.66
LEG_WIDTH = 4.0
# Feeler widths where a feeler runs up and down and where it runs sideways: on the 80 x 259 hunter both come
# out about 1.4..1.8 px, and on the 27 x 58 decorations both fall under half a pixel and drop out cleanly.
FEELER_ACROSS = 4.0
FEELER_ALONG = 2.0
SPIKE_TIP = (133.0, 68.5)
# Walking legs: where each leaves the belly (0 tail .. 1 head) and its three joints as steps from there. Three
# near legs and two far ones between them, fanned so that even squeezed to a third of their width in the copy the
# number line shows they hang as five separate lines with clear gaps, not a comb.
LEGS = [(0.63, (12, 18), (0, 42), (-6, 26)), (0.75, (24, 12), (12, 46), (4, 24)),
        (0.87, (40, 2), (24, 44), (12, 16))]
FAR_LEGS = [(0.69, (12, 14), (6, 40), (2, 18)), (0.81, (25, 9), (17, 40), (6, 14))]
FAR_SHIFT = (6, -4)


def draw(size, tip, device):
    svg = k.Svg(*size)
    far_side = device.grain >= FAR_SIDE_GRAIN
    body = s.Body([tip, (tip[0] + 3, 232), (66, 142), (136, 91)], WIDTHS)

    # Far side: the second feeler, the far legs, a far tail blade; darker, behind the body.
    head = body.at(1.0)[0]
    s.draw_feeler_even(svg, device, [head + (-4, 0), (122, 60), (108, 22), (86, 6), (64, 9), (49, 27), (42, 58)],
                       FEELER_ACROSS, FEELER_ALONG, near=False)

    def leg(t, knee, shin, foot):
        a = body.side(t, t, -0.85)[0]
        return [a, a + knee, a + knee + shin, a + knee + shin + foot]

    legs = [leg(*joints) for joints in LEGS]
    if far_side:
        for joints in FAR_LEGS:
            s.draw_leg(svg, device, [p + FAR_SHIFT for p in leg(*joints)], LEG_WIDTH, near=False)
        # Far claw arm reaching up to the right.
        a = body.side(0.95, 0.95, -0.6)[0]
        s.draw_leg(svg, device, [a + (4, -4), (176, 104), (196, 78), (204, 64)], LEG_WIDTH, near=False)
        s.draw_pincer(svg, device, (196, 78), (204, 64), LEG_WIDTH, near=False)

    # Tail blades either side of the pointed tail.
    s.draw_tail_blades(svg, body, tip_at=0.05, spread=10.0, bulge=3.0, outline_width=1.0)

    s.draw_body(svg, body, RINGS, CARAPACE_T, None)

    # The spike on the head, rising from its top to a sharp point, with small teeth along its back.
    base1, base2 = body.side(0.86, 0.86, 0.9)[0], body.side(0.985, 0.985, 0.2)[0]
    spike_tip = np.array([SPIKE_TIP[0], SPIKE_TIP[1]])
    back = [k.lerp(base1, spike_tip, f) + (-1.6 * np.sin(np.pi * f), -0.8 * np.sin(np.pi * f))
            for f in np.linspace(0, 1, 6)]
    front = [k.lerp(spike_tip, base2, f) + (1.2 * np.sin(np.pi * f), 0) for f in np.linspace(0, 1, 5)[1:]]
    svg.add(k.path(k.poly_path(back + front), fill=svg.linear(base2, spike_tip,
                   [(0, s.RED), (0.5, s.ORANGE_RED), (1, s.ORANGE)]), stroke=k.rgb(s.DEEP_RED), width=1.3))
    for f in (0.3, 0.5, 0.7) if far_side else ():
        p = k.lerp(base1, spike_tip, f) + (-2.0, -0.6)
        q = p + (-1.5, 2.5)
        svg.add(k.path(k.poly_path([p + (0, -1.2), q, p + (1.5, 1.5)]), fill=k.rgb(s.DEEP_RED)))
    hl = [k.lerp(base1, spike_tip, f) + (1.0, 0.4) for f in (0.15, 0.5, 0.8)]
    svg.add(k.path(k.smooth_path(hl, closed=False), stroke=k.rgb(s.PALE_ORANGE), width=1.2, extra='opacity="0.9"'))

    # Groove of the carapace and a few bumps of texture.
    groove = body.side(0.69, 0.93, 0.05)
    svg.add(k.path(k.smooth_path(groove[::8], closed=False), stroke=k.rgb(s.RED), width=1.4,
                   extra=f'opacity="0.8" filter="{svg.blur(0.5)}"'))
    for t, f in ((0.72, 0.5), (0.77, -0.3), (0.82, 0.45), (0.86, -0.45), (0.75, 0.1), (0.84, 0.1)):
        p = body.side(t, t, f)[0]
        svg.add(f'<circle cx="{k.fmt(p[0])}" cy="{k.fmt(p[1])}" r="1.3" fill="{k.rgb(s.PALE_ORANGE)}" '
                f'opacity="0.7"/>')

    # Eye on a short stalk near the front of the head.
    eye = body.side(0.93, 0.93, 0.55)[0] + (2.0, -1.0)
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="6.6" fill="{k.rgb(s.DEEP_RED)}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="5.4" '
            f'fill="{svg.radial(eye + (-1.5, -1.5), 6, [(0, (80, 50, 40)), (0.6, s.EYE_BLACK), (1, s.EYE_BLACK)])}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0] - 1.8)}" cy="{k.fmt(eye[1] - 1.9)}" r="1.7" fill="white"/>')

    # Flat scale at the base of the feelers.
    b = body.at(0.99)[0]
    svg.add(k.path(k.smooth_path([b + (-3, 0), b + (6, -14), b + (14, -24), b + (12, -12), b + (4, 2)]),
                   fill=svg.linear(b, b + (14, -24), [(0, s.ORANGE), (1, s.PALE_ORANGE)]),
                   stroke=k.rgb(s.RED), width=1.0))

    # Near side: legs hanging down to the right, the claw arm, the near feeler, in front of the body.
    for leg in legs if far_side else [legs[i] for i in SMALL_LEGS]:
        s.draw_leg(svg, device, leg, LEG_WIDTH, near=True)
    a = body.side(0.95, 0.95, -0.7)[0]
    s.draw_leg(svg, device, [a, (170, 112), (190, 86), (197, 68)], LEG_WIDTH, near=True)
    s.draw_pincer(svg, device, (190, 86), (197, 68), LEG_WIDTH, near=True)
    s.draw_feeler_even(svg, device, [head + (1, -1), (148, 50), (170, 14), (196, 5), (214, 16), (221, 36), (222, 59)],
                       FEELER_ACROSS, FEELER_ALONG, near=True)
    return svg.text()


def lowest_opaque(keyed):
    """(row, columns) of the lowest row holding an opaque pixel."""
    rows = np.nonzero(keyed[:, :, 3].any(axis=1))[0]
    row = int(rows[-1])
    return row, [int(c) for c in np.nonzero(keyed[row, :, 3])[0]]


def place_tip(size, pixels, row, columns, key_threshold):
    """The tip, in drawing units, at which the drawing for pixels, keyed, has its lowest solid pixels on the
    row and all within the columns (first, last)."""
    device = k.Device(size, pixels)
    scale = np.array([device.sx, device.sy])
    start = np.array([(columns[0] + columns[1]) / 2, row]) + TIP_START_IN_PIXEL
    tip = np.round(start / scale, 2)
    for _ in range(TIP_SEARCH_STEPS):
        lowest, found = lowest_opaque(raster.rendered_keyed(draw(size, tip, device), pixels, key_threshold))
        if lowest == row and columns[0] <= found[0] and found[-1] <= columns[1]:
            return tip
        # Half a step towards the target each time, in pixels turned back into drawing units.
        dy = (row - lowest) * 0.5 if lowest != row else (0.15 if len(found) > 1 else 0.0)
        dx = ((columns[0] + columns[1]) / 2 - float(np.mean(found))) * 0.5
        tip = np.round(tip + np.array([dx, dy]) / scale, 2)
    raise RuntimeError(f"the hunter's tail tip could not be placed at {pixels[0]}x{pixels[1]}: "
                       f"last tried {tip}, lowest row {lowest}, columns {found}")


@functools.lru_cache(maxsize=None)
def tip_for(picture, logical, key_threshold):
    """Where the tip is drawn for copies of this logical size: searched at 1x for each size the picture's
    tail_tip pins (the 2x copies share it); the other copies keep the stored picture's tip."""
    pins = {tuple(pin["size"]): pin for pin in picture.entry["tail_tip"]}
    pin = pins.get(logical)
    if pin is None:
        return tip_for(picture, picture.size, key_threshold)
    columns = (pin["column"] - pin["give"], pin["column"] + pin["give"])
    return tuple(place_tip(picture.size, logical, pin["row"], columns, key_threshold))


def build(picture, logical, scale, key_threshold):
    """The drawing of the picture for a copy of the logical size (width, height) at the screen scale."""
    pixels = (logical[0] * scale, logical[1] * scale)
    tip = np.array(tip_for(picture, tuple(logical), key_threshold))
    return draw(picture.size, tip, k.Device(picture.size, pixels))
