// The script runtime's functions against independent references, under
// node: node runtime_table.js common.js [seed]. Each parameterOn function is
// checked against brute-force nearest sampling (10,000 samples) on random
// shapes; drawConic's recorded points must lie within a pixel of the conic.
// The same table runs under Lua (runtime_table.lua) from the same seeds.
"use strict";
const fs = require("fs");
const vm = require("vm");

const runtimePath = process.argv[2];
const seed = Number(process.argv[3] || process.env.PL_TEST_SEED || 20261228);
console.log("seed " + seed);

// The page's program is absent: the runtime alone, with stubs for the
// functions it calls.
const sandbox = { console, Math, isFinite, parseFloat, Infinity, NaN, String, Number };
vm.createContext(sandbox);
vm.runInContext(fs.readFileSync(runtimePath, "utf8"), sandbox);
const R = (name) => vm.runInContext(name, sandbox);

// Park-Miller: the same sequence in Lua's doubles.
let state = seed % 2147483647 || 1;
function random() { state = (16807 * state) % 2147483647; return state / 2147483647; }
function uniform(lo, hi) { return lo + (hi - lo) * random(); }

let passed = 0, failed = 0;
function check(ok, what) {
    if (ok) ++passed; else { ++failed; console.log("FAIL " + what); }
}

const SAMPLES = 10000;
// The distance from h of the nearest of SAMPLES+1 samples of P over [t0, t1].
function bruteNearest(P, h, t0, t1) {
    let best = Infinity;
    for (let i = 0; i <= SAMPLES; ++i) {
        const p = P(t0 + (t1 - t0) * i / SAMPLES);
        best = Math.min(best, Math.hypot(p[0] - h[0], p[1] - h[1]));
    }
    return best;
}
function dist(p, h) { return Math.hypot(p[0] - h[0], p[1] - h[1]); }

// lerp and the world box
check(R("lerp")(0, 10, 5, 25, 2.5) === 10, "lerp midpoint");
check(R("lerp")(1, 1, 7, 9, 3) === 7, "lerp of an empty range");
check(R("lerp")(0, 149, -2, 3, 149) === 3, "lerp end");
for (let k = 0; k < 20; ++k) {
    const box = new (R("WorldBox"))();
    let xmin = Infinity, xmax = -Infinity, ymin = Infinity, ymax = -Infinity;
    for (let i = 0; i < 30; ++i) {
        const x = uniform(-50, 50), y = uniform(-50, 50);
        box.extend(x, y);
        xmin = Math.min(xmin, x); xmax = Math.max(xmax, x); ymin = Math.min(ymin, y); ymax = Math.max(ymax, y);
    }
    box.extend(NaN, 1);
    box.extend(1, Infinity);
    check(box.xmin === xmin && box.xmax === xmax && box.ymin === ymin && box.ymax === ymax, "extend " + k);
}

// iLineExtend: afterwards the line meets the box.
for (let k = 0; k < 50; ++k) {
    const box = new (R("WorldBox"))();
    box.extend(uniform(-5, 5), uniform(-5, 5));
    box.extend(uniform(-5, 5), uniform(-5, 5));
    const a = uniform(-1, 1), b = uniform(-1, 1), c = uniform(-40, 40);
    R("iLineExtend")(box, a, b, c);
    const corners = [[box.xmin, box.ymin], [box.xmax, box.ymin], [box.xmin, box.ymax], [box.xmax, box.ymax]];
    const values = corners.map(([x, y]) => (a * x + b * y + c) / Math.hypot(a, b));
    check(Math.min(...values) <= 1e-9 && Math.max(...values) >= -1e-9, "iLineExtend " + k);
}
{
    const empty = new (R("WorldBox"))();
    R("iLineExtend")(empty, 0, 1, -3);
    check(!empty.isEmpty() && Math.abs(empty.ymin - 3) < 1e-12, "iLineExtend of an empty box");
}

for (let k = 0; k < 25; ++k) {
    const h = [uniform(-10, 10), uniform(-10, 10)];
    // segment
    const A = [uniform(-10, 10), uniform(-10, 10)], B = [uniform(-10, 10), uniform(-10, 10)];
    const seg = (t) => [A[0] + t * (B[0] - A[0]), A[1] + t * (B[1] - A[1])];
    const ts = R("parameterOnSegment")(h[0], h[1], A[0], A[1], B[0], B[1]);
    check(ts >= 0 && ts <= 1 && dist(seg(ts), h) <= bruteNearest(seg, h, 0, 1) + 1e-9, "parameterOnSegment " + k);
    // circle
    const c = [uniform(-5, 5), uniform(-5, 5)], r = uniform(0.1, 8);
    const circ = (t) => [c[0] + r * Math.cos(t), c[1] + r * Math.sin(t)];
    const tc = R("parameterOnCircle")(h[0], h[1], c[0], c[1]);
    check(tc >= 0 && tc < 2 * Math.PI && dist(circ(tc), h) <= bruteNearest(circ, h, 0, 2 * Math.PI) + 1e-9,
          "parameterOnCircle " + k);
    // line a x + b y + c = 0, points p0 + t d (p0 the foot of the origin)
    const la = uniform(-2, 2), lb = uniform(-2, 2), lc = uniform(-5, 5), n = Math.hypot(la, lb);
    const line = (t) => [-la * lc / (n * n) - lb / n * t, -lb * lc / (n * n) + la / n * t];
    const tl = R("parameterOnLine")(h[0], h[1], la, lb, lc);
    check(dist(line(tl), h) <= bruteNearest(line, h, -100, 100) + 1e-9, "parameterOnLine " + k);
    // function graph: the parameter is the handle's x
    check(R("parameterOnFunction")(h[0], h[1]) === h[0], "parameterOnFunction " + k);
    // parametric curve: a Lissajous figure over a random range
    const p = Math.floor(uniform(1, 4)), q = Math.floor(uniform(1, 4)), t0 = uniform(-3, 0), t1 = uniform(1, 6);
    const fx = (t) => 4 * Math.sin(p * t + 0.3), fy = (t) => 3 * Math.cos(q * t);
    const curve = (t) => [fx(t), fy(t)];
    const tq = R("parameterOnCurve")(h[0], h[1], fx, fy, t0, t1);
    check(tq >= t0 && tq <= t1 && dist(curve(tq), h) <= bruteNearest(curve, h, t0, t1) + 1e-9,
          "parameterOnCurve " + k);
    // conic: a rotated ellipse with its parametric functions
    const ea = uniform(0.5, 6), eb = uniform(0.5, 6), phi = uniform(0, Math.PI), ex = uniform(-3, 3), ey = uniform(-3, 3);
    const cx = (t) => ex + ea * Math.cos(t) * Math.cos(phi) - eb * Math.sin(t) * Math.sin(phi);
    const cy = (t) => ey + ea * Math.cos(t) * Math.sin(phi) + eb * Math.sin(t) * Math.cos(phi);
    const conic = (t) => [cx(t), cy(t)];
    const tk = R("parameterOnConic")(h[0], h[1], 0, 0, 0, 0, 0, 0, cx, cy);
    check(dist(conic(tk), h) <= bruteNearest(conic, h, 0, 2 * Math.PI) + 1e-9, "parameterOnConic " + k);
}

// drawConic: a recording context, a 400 by 300 view of [-10, 10]^2.
function recordingContext() {
    const points = [];
    return {
        points,
        beginPath() {}, stroke() {}, fill() {}, save() {}, restore() {}, fillRect() {},
        moveTo(x, y) { points.push([x, y]); }, lineTo(x, y) { points.push([x, y]); }
    };
}
const g = R("commonGlobal");
g.screenBox.width = 400;
g.screenBox.height = 300;
const view = new (R("WorldBox"))();
view.extend(-10, -10);
view.extend(10, 10);
vm.runInContext("var FIXED_ASPECT_RATIO = 0;", sandbox);
R("commonFitWorld")(view, g.screenBox, g.world2Screen, g.screen2World);
const conics = {
    // (x-1)^2/16 + (y+2)^2/4 = 1, rotated coefficients kept general by C
    ellipse: [1 / 16, 1 / 4, 0.01, -1 / 16, 2 / 4, 1 / 16 + 1 - 1],
    hyperbola: [1, -1, 0, 0, 0, -4],
    parabola: [0, 1, 0, -2, 0, 0],
};
for (const name of Object.keys(conics)) {
    const [A, B, C, D, E, F] = conics[name];
    const ctx = recordingContext();
    R("drawConic")(view, g.world2Screen, ctx, A, B, C, D, E, F, "#000000", 1);
    let worst = 0;
    for (const [sx, sy] of ctx.points) {
        const w = g.screen2World.apply(sx, sy);
        const value = A * w.x * w.x + B * w.y * w.y + 2 * C * w.x * w.y + 2 * D * w.x + 2 * E * w.y + F;
        // First-order distance in pixels: |Q| over the gradient's pixel length.
        const gx = 2 * (A * w.x + C * w.y + D) / g.world2Screen.a, gy = 2 * (B * w.y + C * w.x + E) / g.world2Screen.d;
        worst = Math.max(worst, Math.abs(value) / Math.hypot(gx, gy));
    }
    check(ctx.points.length > 200, "drawConic " + name + " draws (" + ctx.points.length + " points)");
    check(worst <= 1, "drawConic " + name + " within a pixel (worst " + worst.toFixed(3) + ")");
}

console.log(passed + " passed, " + failed + " failed");
process.exit(failed === 0 ? 0 : 1);
