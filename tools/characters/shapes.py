"""Low-poly solids as inline mesh data: flat-shaded, one colour each, centred on their own origin.

Every triangle is turned to face away from the solid's centre, clockwise seen from outside (the
engine's front faces), so the builders below only list corners.
"""
import math


def r4(x):
    v = round(float(x), 4)
    return 0.0 if v == 0 else v


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Solid:
    def __init__(self, colour):
        self.colour = [r4(c) for c in colour] + [1.0]
        self.faces = []

    def tri(self, a, b, c):
        self.faces.append((a, b, c))

    def quad(self, a, b, c, d):
        self.tri(a, b, c)
        self.tri(a, c, d)

    def mesh(self):
        # Outwards means away from the mean corner, which lies inside every convex solid here.
        pts = [p for f in self.faces for p in f]
        m = tuple(sum(p[i] for p in pts) / len(pts) for i in range(3))
        verts, tris = [], []
        for a, b, c in self.faces:
            n = _cross(_sub(b, a), _sub(c, a))
            centre = ((a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3)
            if _dot(n, _sub(centre, m)) < 0:
                b, c = c, b
            base = len(verts)
            verts += [a, b, c]
            tris += [base, base + 1, base + 2]
        return {"vertices": [[r4(x) for x in v] for v in verts], "triangles": tris,
                "colors": [self.colour] * len(verts)}


def box(size, colour):
    """A plain box: the engine's own inline form, smallest in the files."""
    return {"box": [r4(s) for s in size], "color": [r4(c) for c in colour]}


def taper(bottom, top, height, colour, shift=(0.0, 0.0)):
    """A box whose bottom face (x, z size) differs from its top face; top shifted by (dx, dz)."""
    s = Solid(colour)
    h = height / 2
    bx, bz = bottom[0] / 2, bottom[1] / 2
    tx, tz = top[0] / 2, top[1] / 2
    dx, dz = shift
    lo = [(-bx, -h, -bz), (bx, -h, -bz), (bx, -h, bz), (-bx, -h, bz)]
    hi = [(dx - tx, h, dz - tz), (dx + tx, h, dz - tz), (dx + tx, h, dz + tz), (dx - tx, h, dz + tz)]
    s.quad(*lo)
    s.quad(*hi)
    for i in range(4):
        j = (i + 1) % 4
        s.quad(lo[i], lo[j], hi[j], hi[i])
    return s.mesh()


def cone(radius, height, colour, sides=5, axis="y"):
    """A pointed cone (pyramid of `sides`) along +axis, its base centred at -height/2."""
    s = Solid(colour)
    h = height / 2

    def p(u, v, w):  # u, v across the axis, w along it
        return {"y": (u, w, v), "z": (u, v, w), "x": (w, u, v), "-y": (u, -w, v), "-z": (u, v, -w),
                "-x": (-w, u, v)}[axis]

    ring = [p(radius * math.cos(2 * math.pi * (i + 0.5) / sides), radius * math.sin(2 * math.pi * (i + 0.5) / sides),
              -h) for i in range(sides)]
    tip, bottom = p(0, 0, h), p(0, 0, -h)
    for i in range(sides):
        a, b = ring[i], ring[(i + 1) % sides]
        s.tri(tip, a, b)
        s.tri(bottom, b, a)
    return s.mesh()


def orb(size, colour, rings=3, sides=6):
    """A faceted ball (stacked rings), size = full extent on x, y, z."""
    s = Solid(colour)
    rx, ry, rz = size[0] / 2, size[1] / 2, size[2] / 2
    pts = []
    for i in range(1, rings + 1):
        phi = math.pi * i / (rings + 1)
        pts.append([(rx * math.sin(phi) * math.cos(2 * math.pi * (k + 0.5 * (i % 2)) / sides), ry * math.cos(phi),
                     rz * math.sin(phi) * math.sin(2 * math.pi * (k + 0.5 * (i % 2)) / sides)) for k in range(sides)])
    top, bottom = (0, ry, 0), (0, -ry, 0)
    for k in range(sides):
        k2 = (k + 1) % sides
        s.tri(top, pts[0][k], pts[0][k2])
        s.tri(bottom, pts[-1][k2], pts[-1][k])
        for i in range(rings - 1):
            s.quad(pts[i][k], pts[i][k2], pts[i + 1][k2], pts[i + 1][k])
    return s.mesh()


def wedge(size, colour):
    """A ramp: full height at -z, a sharp edge at +z (snouts, beaks, coat tails)."""
    s = Solid(colour)
    x, y, z = size[0] / 2, size[1] / 2, size[2] / 2
    a, b, c, d = (-x, -y, -z), (x, -y, -z), (x, y, -z), (-x, y, -z)
    e, f = (-x, -y, z), (x, -y, z)
    s.quad(a, b, c, d)
    s.quad(a, b, f, e)
    s.quad(d, c, f, e)
    s.tri(a, d, e)
    s.tri(b, c, f)
    return s.mesh()
