"""The painted hunter from the side, lying almost level, facing left, drawn for one size of copy.

It is drawn facing right, in mirrored coordinates (x' = width - x), and flipped as a whole. Its legs speak the
language of the upright hunter's: thin, bent at the knee, the rear ones fanning back towards the tail. The copy
the game shows is tiny, so there feelers and legs are widened to stay lines and the far legs are left out.
"""

import numpy as np

import shrimp as s
import svgkit as k

WIDTHS = [(0.0, 0.0), (0.03, 3.0), (0.08, 7.0), (0.16, 11.0), (0.3, 15.0), (0.45, 18.0), (0.58, 20.5),
          (0.7, 22.0), (0.82, 21.0), (0.92, 17.0), (0.97, 11.0), (1.0, 5.0)]
RINGS = [(0.0, 0.14), (0.14, 0.25), (0.25, 0.35), (0.35, 0.44), (0.44, 0.52), (0.52, 0.59), (0.59, 0.65)]
CARAPACE_T = 0.65
LEG_WIDTH = 4.0
FEELER_WIDTH = 3.0
# Walking legs, rearmost first: where each leaves the belly (0 tail .. 1 head), then the steps from the hip to
# the knee (down and a little forward), from the knee to the ankle (down, fanning back the further back the leg
# sits) and from the ankle to the foot.
LEGS = [(0.68, (12, 9), (-20, 30), (-9, 8)), (0.75, (14, 10), (-15, 32), (-7, 9)),
        (0.82, (16, 10), (-10, 34), (-5, 9)), (0.89, (18, 9), (-5, 35), (-3, 10))]
FAR_SHIFT = (7, -5)
# Below this many pixels per drawing unit the far legs and the swimmerets are left out: they would only fill
# the gaps between the near legs.
FAR_SIDE_GRAIN = 0.35
SPIKE_TIP = (216.5, 56.0)  # mirrored: forward and up from the head
# The feelers' courses after the first point at the head (mirrored: they reach forward, then loop back over the
# body): long and close along the top edge in the big picture. The copies the game shows are 72 x 30, where a
# pixel is some 4.4 drawing units across and 6.5 down: there each feeler is one clean loop, the near one out in
# front of the head and back along the third row, the far one tucked inside it and back along the sixth, their
# long runs level and centred on those rows so that they come out as unbroken lines a pixel high, the two loops
# three rows apart and clear of the head, which there has only a stub of a spike.
FEELERS = {"far": [(236, 58), (262, 34), (250, 12), (210, 10), (150, 18), (96, 26), (54, 38)],
           "near": [(260, 74), (298, 50), (304, 18), (270, 5), (200, 5), (120, 7), (50, 12), (12, 26)]}
SMALL_FEELERS = {"far": [(211, 71), (237, 58), (252, 45), (249, 37), (232, 35.5), (190, 35.5), (116, 35.5)],
                 "near": [(228, 87), (272, 87), (293, 68), (296, 42), (286, 22), (262, 16.1), (200, 16.1),
                          (110, 16.1), (36, 16.1)]}
SMALL_SPIKE_TIP = (212.0, 68.0)

def draw(size, device):
    width, height = size
    svg = k.Svg(width, height)
    far_side = device.grain >= FAR_SIDE_GRAIN
    body = s.Body([(22.0, 184.0), (26.0, 128.0), (100.0, 86.0), (208.0, 78.0)], WIDTHS)
    head = body.at(1.0)[0]

    legs = []
    for t, knee, shin, foot in LEGS:
        a = body.side(t, t, -0.8)[0]
        legs.append([a, a + knee, a + knee + shin, a + knee + shin + foot])
    if far_side:
        for leg in legs:
            s.draw_leg(svg, device, [p + FAR_SHIFT for p in leg], LEG_WIDTH, near=False)
    feelers = FEELERS if far_side else SMALL_FEELERS
    s.draw_feeler(svg, device, [head + (-2, -3)] + feelers["far"], FEELER_WIDTH, near=False)

    s.draw_tail_blades(svg, body, tip_at=0.04, spread=13.0, bulge=4.0, outline_width=1.4)
    for t in (0.3, 0.4, 0.5, 0.58) if far_side else ():
        a = body.side(t, t, -0.8)[0]
        s.draw_leg(svg, device, [a, a + (6, 10), a + (4, 20)], 3.0, near=False)

    s.draw_body(svg, body, RINGS, CARAPACE_T, None)

    base1, base2 = body.side(0.88, 0.88, 0.95)[0], body.side(0.995, 0.995, 0.3)[0]
    tip = np.array(SPIKE_TIP if far_side else SMALL_SPIKE_TIP)
    back = [k.lerp(base1, tip, f) + (0.0, -2.0 * np.sin(np.pi * f)) for f in np.linspace(0, 1, 6)]
    front = [k.lerp(tip, base2, f) + (0.0, 1.5 * np.sin(np.pi * f)) for f in np.linspace(0, 1, 5)[1:]]
    svg.add(k.path(k.poly_path(back + front), fill=svg.linear(base2, tip, [(0, s.RED), (0.5, s.ORANGE_RED),
                   (1, s.ORANGE)]), stroke=k.rgb(s.DEEP_RED), width=1.6))

    eye = body.side(0.93, 0.93, 0.45)[0] + (1.0, -2.0)
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="8" fill="{k.rgb(s.DEEP_RED)}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0])}" cy="{k.fmt(eye[1])}" r="6.6" '
            f'fill="{svg.radial(eye + (1.5, -1.5), 7, [(0, (80, 50, 40)), (0.6, s.EYE_BLACK), (1, s.EYE_BLACK)])}"/>')
    svg.add(f'<circle cx="{k.fmt(eye[0] + 2)}" cy="{k.fmt(eye[1] - 2.2)}" r="2.1" fill="white"/>')

    for leg in legs:
        s.draw_leg(svg, device, leg, LEG_WIDTH, near=True)
    if far_side:  # the claw reaching forward under the head; in the small copies it would only knot the feelers
        a = body.side(0.96, 0.96, -0.6)[0]
        s.draw_leg(svg, device, [a, a + (20, 14), a + (44, 8), a + (58, -2)], LEG_WIDTH, near=True)
        s.draw_pincer(svg, device, a + (44, 8), a + (58, -2), LEG_WIDTH, near=True)
    s.draw_feeler(svg, device, [head + (1, -1)] + feelers["near"], FEELER_WIDTH, near=True)

    text = svg.text()
    opening = text.index("</defs>\n") + len("</defs>\n")
    closing = text.rindex("</svg>")
    return (text[:opening] + f'<g transform="translate({width},0) scale(-1,1)">\n'
            + text[opening:closing] + "</g>\n" + text[closing:])


def build(picture, logical, scale, key_threshold):
    """The drawing of the picture for a copy of the logical size (width, height) at the screen scale."""
    return draw(picture.size, k.Device(picture.size, (logical[0] * scale, logical[1] * scale)))
