
// ---- Applet runtime: drawing, world box, controls and events ----
// The generated program above defines init(), updateInputs(),
// updateOutputs(), computeGeometry( ), setMinBounds(wrld),
// drawShapes(TranMat, InvTranMat, wrld, ctx) and the globals
// FIXED_ASPECT_RATIO, FIXED_BOUNDS, BACKGROUND_COLOR and dragHandlesList.
// Figure coordinates have y upwards; TranMat maps them to canvas pixels and
// InvTranMat back.

function Point(x, y) {
    this.x = x;
    this.y = y;
}

// A drag handle at (x, y) of radius r pixels; the runtime moves x and y.
function Circle(x, y, r) {
    this.x = x;
    this.y = y;
    this.r = r;
}

// An axis-parallel box that grows to hold the points it is given.
function WorldBox() {
    this.clear();
}
WorldBox.prototype.clear = function () {
    this.xmin = Infinity;
    this.xmax = -Infinity;
    this.ymin = Infinity;
    this.ymax = -Infinity;
};
WorldBox.prototype.isEmpty = function () {
    return !(this.xmin <= this.xmax && this.ymin <= this.ymax);
};
WorldBox.prototype.extend = function (x, y) {
    if (!isFinite(x) || !isFinite(y))
        return;
    this.xmin = Math.min(this.xmin, x);
    this.xmax = Math.max(this.xmax, x);
    this.ymin = Math.min(this.ymin, y);
    this.ymax = Math.max(this.ymax, y);
};

// An affine map: (x, y) -> (a x + c y + e, b x + d y + f).
function Transform() {
    this.set(1, 0, 0, 1, 0, 0);
}
Transform.prototype.set = function (a, b, c, d, e, f) {
    this.a = a; this.b = b; this.c = c; this.d = d; this.e = e; this.f = f;
};
Transform.prototype.apply = function (x, y) {
    return new Point(this.a * x + this.c * y + this.e, this.b * x + this.d * y + this.f);
};

var commonGlobal = {
    world: new WorldBox(),
    screenBox: { width: 0, height: 0 },
    canvas: null,
    context: null,
    world2Screen: new Transform(),
    screen2World: new Transform(),
    // Index in dragHandlesList of the handle being dragged; -1 when none.
    currentDraggable: -1
};

// Blank pixels kept around the figure, and the least extent of a world
// box (a single point still gets a view).
var COMMON_MARGIN = 0.075;
var COMMON_MIN_EXTENT = 1e-6;
var COMMON_HANDLE_PICK = 6;

// Maps x linearly from [a, b] onto [c, d]; c when the first range is empty.
function lerp(a, b, c, d, x) {
    if (b === a)
        return c;
    return c + (d - c) * (x - a) / (b - a);
}

// A power that also takes negative bases with exponents of odd denominator
// (cube roots); NaN where the real power does not exist.
function safePow(base, exponent) {
    if (base >= 0 || Math.floor(exponent) === exponent)
        return Math.pow(base, exponent);
    for (var q = 3; q < 100; q += 2) {
        var p = Math.round(exponent * q);
        if (Math.abs(p - exponent * q) < 1e-9) {
            var magnitude = Math.pow(-base, exponent);
            return (p % 2 !== 0) ? -magnitude : magnitude;
        }
    }
    return NaN;
}

// ---- view ----

// Sets both transforms so that the world box fills the screen box with a
// margin, keeping equal scales on both axes when FIXED_ASPECT_RATIO is set.
function commonFitWorld(world, screenBox, world2Screen, screen2World) {
    if (world.isEmpty()) {
        world.extend(-1, -1);
        world.extend(1, 1);
    }
    var w = Math.max(world.xmax - world.xmin, COMMON_MIN_EXTENT);
    var h = Math.max(world.ymax - world.ymin, COMMON_MIN_EXTENT);
    var cx = (world.xmin + world.xmax) / 2;
    var cy = (world.ymin + world.ymax) / 2;
    w *= 1 + 2 * COMMON_MARGIN;
    h *= 1 + 2 * COMMON_MARGIN;
    var sx = screenBox.width / w;
    var sy = screenBox.height / h;
    if (typeof FIXED_ASPECT_RATIO !== "undefined" && FIXED_ASPECT_RATIO != 0)
        sx = sy = Math.min(sx, sy);
    world2Screen.set(sx, 0, 0, -sy, screenBox.width / 2 - sx * cx, screenBox.height / 2 + sy * cy);
    screen2World.set(1 / sx, 0, 0, -1 / sy, cx - screenBox.width / (2 * sx), cy + screenBox.height / (2 * sy));
}

function commonRedraw(world, screenBox, canvas, context, world2Screen, screen2World) {
    if (!context)
        return;
    context.save();
    context.fillStyle = (typeof BACKGROUND_COLOR !== "undefined") ? BACKGROUND_COLOR : "#ffffff";
    context.fillRect(0, 0, screenBox.width, screenBox.height);
    drawShapes(world2Screen, screen2World, world, context);
    context.restore();
}

// After an input changed: read the inputs, recompute, fit the view to the
// figure again and redraw.
function doFullUpdate(world, screenBox, canvas, context, world2Screen, screen2World) {
    updateInputs();
    computeGeometry();
    world.clear();
    setMinBounds(world);
    commonFitWorld(world, screenBox, world2Screen, screen2World);
    updateOutputs();
    commonRedraw(world, screenBox, canvas, context, world2Screen, screen2World);
}

// The same keeping the view (fixed bounds, dragging).
function doMoveUpdate(world, screenBox, canvas, context, world2Screen, screen2World) {
    updateInputs();
    computeGeometry();
    updateOutputs();
    commonRedraw(world, screenBox, canvas, context, world2Screen, screen2World);
}

// After an animation step changed a variable: the sliders are not read, or
// they would undo the step.
function onAnimate() {
    var g = commonGlobal;
    commonFollowSliders();
    computeGeometry();
    updateOutputs();
    commonRedraw(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World);
}

function load() {
    var g = commonGlobal;
    g.canvas = document.getElementById("display");
    if (g.canvas && g.canvas.getContext) {
        g.context = g.canvas.getContext("2d");
        g.screenBox.width = g.canvas.width;
        g.screenBox.height = g.canvas.height;
    }
    commonKeepTextBoxes();
    init();
}

// ---- bounds ----

// Makes sure the line a x + b y + c = 0 crosses the world box: when it
// misses it, the box grows to its point nearest the box's centre.
function iLineExtend(wrld, a, b, c) {
    var n = a * a + b * b;
    if (!(n > 0) || !isFinite(c))
        return;
    var cx = 0, cy = 0;
    if (!wrld.isEmpty()) {
        cx = (wrld.xmin + wrld.xmax) / 2;
        cy = (wrld.ymin + wrld.ymax) / 2;
        if (commonClipLine(wrld, a, b, c) !== null)
            return;
    }
    var t = (a * cx + b * cy + c) / n;
    wrld.extend(cx - a * t, cy - b * t);
}

var COMMON_CURVE_SAMPLES = 300;

function addCurveBounds(wrld, fx, fy, t0, t1) {
    for (var i = 0; i <= COMMON_CURVE_SAMPLES; ++i) {
        var t = lerp(0, COMMON_CURVE_SAMPLES, t0, t1, i);
        wrld.extend(fx(t), fy(t));
    }
}

function addFunctionBounds(wrld, fy, t0, t1) {
    addCurveBounds(wrld, function (t) { return t; }, fy, t0, t1);
}

// ---- drawing ----

function commonLine(ctx, color, width) {
    ctx.strokeStyle = color;
    ctx.lineWidth = width > 0 ? width : 1;
}

function drawPoint(TranMat, ctx, x, y, r, color, draggable) {
    if (!isFinite(x) || !isFinite(y))
        return;
    var p = TranMat.apply(x, y);
    ctx.beginPath();
    ctx.arc(p.x, p.y, r, 0, 2 * Math.PI, false);
    ctx.fillStyle = color;
    ctx.fill();
    if (draggable) {
        // A handle: a ring around the dot.
        ctx.beginPath();
        ctx.arc(p.x, p.y, r + 3, 0, 2 * Math.PI, false);
        commonLine(ctx, color, 1);
        ctx.stroke();
    }
}

function drawString(wrld, TranMat, ctx, x, y, text, r, color) {
    if (!isFinite(x) || !isFinite(y))
        return;
    var p = TranMat.apply(x, y);
    ctx.fillStyle = color;
    ctx.font = "12px sans-serif";
    ctx.fillText(String(text), p.x + r + 2, p.y - r - 2);
}

// Arrow heads: 1 at the start, 2 at the end, 3 at both.
function commonArrow(ctx, from, to, width) {
    var dx = to.x - from.x, dy = to.y - from.y;
    var len = Math.sqrt(dx * dx + dy * dy);
    if (!(len > 0))
        return;
    var size = 6 + 2 * width;
    var ux = dx / len, uy = dy / len;
    ctx.beginPath();
    ctx.moveTo(to.x, to.y);
    ctx.lineTo(to.x - size * ux + size * 0.4 * uy, to.y - size * uy - size * 0.4 * ux);
    ctx.lineTo(to.x - size * ux - size * 0.4 * uy, to.y - size * uy + size * 0.4 * ux);
    ctx.closePath();
    ctx.fillStyle = ctx.strokeStyle;
    ctx.fill();
}

function drawLine(TranMat, ctx, x1, y1, x2, y2, color, width, arrowPlacement) {
    if (!isFinite(x1) || !isFinite(y1) || !isFinite(x2) || !isFinite(y2))
        return;
    var p = TranMat.apply(x1, y1), q = TranMat.apply(x2, y2);
    commonLine(ctx, color, width);
    ctx.beginPath();
    ctx.moveTo(p.x, p.y);
    ctx.lineTo(q.x, q.y);
    ctx.stroke();
    if (arrowPlacement == 2 || arrowPlacement == 3)
        commonArrow(ctx, p, q, width);
    if (arrowPlacement == 1 || arrowPlacement == 3)
        commonArrow(ctx, q, p, width);
}

// The two points where a x + b y + c = 0 crosses the box's border; null
// when it misses the box.
function commonClipLine(box, a, b, c) {
    var points = [];
    if (b !== 0) {
        var ya = -(a * box.xmin + c) / b, yb = -(a * box.xmax + c) / b;
        if (ya >= box.ymin && ya <= box.ymax) points.push(new Point(box.xmin, ya));
        if (yb >= box.ymin && yb <= box.ymax) points.push(new Point(box.xmax, yb));
    }
    if (a !== 0) {
        var xa = -(b * box.ymin + c) / a, xb = -(b * box.ymax + c) / a;
        if (xa >= box.xmin && xa <= box.xmax) points.push(new Point(xa, box.ymin));
        if (xb >= box.xmin && xb <= box.xmax) points.push(new Point(xb, box.ymax));
    }
    if (points.length < 2)
        return null;
    return [points[0], points[points.length - 1]];
}

// The visible part of the world: the screen's corners mapped back.
function commonVisibleBox(TranMat) {
    var g = commonGlobal;
    var box = new WorldBox();
    var det = TranMat.a * TranMat.d - TranMat.b * TranMat.c;
    if (!(Math.abs(det) > 0))
        return g.world;
    var corners = [[0, 0], [g.screenBox.width, 0], [0, g.screenBox.height], [g.screenBox.width, g.screenBox.height]];
    for (var i = 0; i < corners.length; ++i) {
        var sx = corners[i][0] - TranMat.e, sy = corners[i][1] - TranMat.f;
        box.extend((TranMat.d * sx - TranMat.c * sy) / det, (-TranMat.b * sx + TranMat.a * sy) / det);
    }
    return box;
}

function drawInfiniteLine(wrld, TranMat, ctx, a, b, c, color, width) {
    var ends = commonClipLine(commonVisibleBox(TranMat), a, b, c);
    if (ends === null)
        return;
    drawLine(TranMat, ctx, ends[0].x, ends[0].y, ends[1].x, ends[1].y, color, width, 0);
}

// A tick spacing of 1, 2 or 5 times a power of ten giving about 50 pixels.
function commonTickStep(pixelsPerUnit) {
    var raw = 50 / Math.abs(pixelsPerUnit);
    var power = Math.pow(10, Math.floor(Math.log(raw) / Math.LN10));
    var steps = [1, 2, 5, 10];
    for (var i = 0; i < steps.length; ++i)
        if (steps[i] * power >= raw)
            return steps[i] * power;
    return 10 * power;
}

// A tick label in the axis units: 0 decimal, 1 degrees, 2 radians, 3
// radians in thirds of pi.
function commonTickLabel(value, units) {
    var text = String(Math.round(value * 1e6) / 1e6);
    if (units == 1)
        return text + "\u00b0";
    if (units == 2 || units == 3) {
        var k = Math.round(value / Math.PI * (units == 3 ? 3 : 2));
        var d = units == 3 ? 3 : 2;
        if (Math.abs(k * Math.PI / d - value) > 1e-9 * Math.max(1, Math.abs(value)))
            return text;
        if (k === 0) return "0";
        var g = (k % d === 0) ? d : 1;
        var num = k / g, den = d / g;
        var head = (num === 1) ? "" : (num === -1 ? "-" : String(num));
        return head + "\u03c0" + (den === 1 ? "" : "/" + den);
    }
    return text;
}

// The axis a x + b y + c = 0 (the x axis for 0, 1, 0; the y axis for
// 1, 0, 0) with ticks and, when labels is 1, their values.
function drawAxis(wrld, TranMat, InvTranMat, ctx, a, b, c, color, width, axisIndex, units, labels, textColor) {
    var visible = commonVisibleBox(TranMat);
    drawInfiniteLine(wrld, TranMat, ctx, a, b, c, color, width);
    var horizontal = (b != 0);
    var step;
    if (units == 2 || units == 3) step = Math.PI / (units == 3 ? 3 : 2);
    else step = commonTickStep(horizontal ? TranMat.a : TranMat.d);
    if (units != 2 && units != 3 && !(step > 0))
        return;
    var low = horizontal ? visible.xmin : visible.ymin;
    var high = horizontal ? visible.xmax : visible.ymax;
    if (!(high > low) || (high - low) / step > 1000)
        return;
    commonLine(ctx, color, width);
    ctx.fillStyle = textColor;
    ctx.font = "10px sans-serif";
    for (var v = Math.ceil(low / step) * step; v <= high; v += step) {
        if (Math.abs(v) < step * 1e-9)
            continue;
        var p = horizontal ? TranMat.apply(v, -c / b) : TranMat.apply(-c / a, v);
        ctx.beginPath();
        if (horizontal) { ctx.moveTo(p.x, p.y - 3); ctx.lineTo(p.x, p.y + 3); }
        else { ctx.moveTo(p.x - 3, p.y); ctx.lineTo(p.x + 3, p.y); }
        ctx.stroke();
        if (labels == 1) {
            var label = commonTickLabel(v, units);
            if (horizontal) ctx.fillText(label, p.x - 6, p.y + 14);
            else ctx.fillText(label, p.x + 6, p.y + 4);
        }
    }
}

// A circle of centre (x, y) and radius r in figure units, filled with
// (red, green, blue, alpha) when fill is true, else outlined in that colour.
function drawCircle(TranMat, ctx, x, y, r, fill, red, green, blue, alpha, width) {
    if (!isFinite(x) || !isFinite(y) || !isFinite(r))
        return;
    var p = TranMat.apply(x, y);
    var rx = Math.abs(r * TranMat.a), ry = Math.abs(r * TranMat.d);
    var color = "rgba(" + red + "," + green + "," + blue + "," + alpha + ")";
    ctx.beginPath();
    if (ctx.ellipse)
        ctx.ellipse(p.x, p.y, rx, ry, 0, 0, 2 * Math.PI, false);
    else
        ctx.arc(p.x, p.y, rx, 0, 2 * Math.PI, false);
    if (fill) {
        ctx.fillStyle = color;
        ctx.fill();
    } else {
        commonLine(ctx, color, width);
        ctx.stroke();
    }
}

// The real roots of q t^2 + l t + k = 0.
function commonQuadraticRoots(q, l, k) {
    var scale = Math.max(Math.abs(q), Math.abs(l), Math.abs(k));
    if (!(scale > 0))
        return [];
    if (Math.abs(q) <= 1e-12 * scale)
        return Math.abs(l) > 1e-12 * scale ? [-k / l] : [];
    var disc = l * l - 4 * q * k;
    if (disc < 0)
        return [];
    var s = Math.sqrt(disc);
    return [(-l - s) / (2 * q), (-l + s) / (2 * q)];
}

// The conic A x^2 + B y^2 + 2C x y + 2D x + 2E y + F = 0. Every pixel
// column and row of the view is solved for its crossings; each crossing is
// drawn as a short piece of its tangent, so every point drawn lies within a
// pixel of the curve whatever its shape (ellipse, hyperbola, parabola).
function drawConic(wrld, TranMat, ctx, A, B, C, D, E, F, color, width) {
    var box = commonVisibleBox(TranMat);
    var g = commonGlobal;
    var columns = Math.max(1, Math.ceil(g.screenBox.width)), rows = Math.max(1, Math.ceil(g.screenBox.height));
    var sx = Math.abs(TranMat.a), sy = Math.abs(TranMat.d);
    commonLine(ctx, color, width);
    ctx.beginPath();
    var piece = function (x, y) {
        // The tangent is perpendicular to the gradient.
        var gx = 2 * (A * x + C * y + D), gy = 2 * (B * y + C * x + E);
        var p = TranMat.apply(x, y);
        var tx = -gy * sx, ty = -gx * sy;
        var len = Math.sqrt(tx * tx + ty * ty);
        if (!(len > 0)) { tx = 0.5; ty = 0; } else { tx *= 0.5 / len; ty *= 0.5 / len; }
        ctx.moveTo(p.x - tx, p.y - ty);
        ctx.lineTo(p.x + tx, p.y + ty);
    };
    for (var i = 0; i <= columns; ++i) {
        var x = lerp(0, columns, box.xmin, box.xmax, i);
        var ys = commonQuadraticRoots(B, 2 * C * x + 2 * E, A * x * x + 2 * D * x + F);
        for (var k = 0; k < ys.length; ++k)
            if (ys[k] >= box.ymin && ys[k] <= box.ymax) piece(x, ys[k]);
    }
    for (var j = 0; j <= rows; ++j) {
        var y = lerp(0, rows, box.ymin, box.ymax, j);
        var xs = commonQuadraticRoots(A, 2 * C * y + 2 * D, B * y * y + 2 * E * y + F);
        for (var m = 0; m < xs.length; ++m)
            if (xs[m] >= box.xmin && xs[m] <= box.xmax) piece(xs[m], y);
    }
    ctx.stroke();
}

// A path through the samples of (fx(t), fy(t)); it breaks where a value is
// not finite or jumps by more than the screen (a pole).
function commonSampledPath(TranMat, ctx, fx, fy, t0, t1, samples) {
    var g = commonGlobal;
    var jump = Math.max(g.screenBox.width, g.screenBox.height, 1);
    var previous = null;
    for (var i = 0; i <= samples; ++i) {
        var t = lerp(0, samples, t0, t1, i);
        var x = fx(t), y = fy(t);
        if (!isFinite(x) || !isFinite(y)) {
            previous = null;
            continue;
        }
        var p = TranMat.apply(x, y);
        if (previous === null || Math.abs(p.x - previous.x) + Math.abs(p.y - previous.y) > jump)
            ctx.moveTo(p.x, p.y);
        else
            ctx.lineTo(p.x, p.y);
        previous = p;
    }
}

function drawCurve(TranMat, ctx, fx, fy, t0, t1, color, width) {
    commonLine(ctx, color, width);
    ctx.beginPath();
    commonSampledPath(TranMat, ctx, fx, fy, t0, t1, 600);
    ctx.stroke();
}

// The graph of fy over [t0, t1], or over the visible x range when both are 0.
function drawFunction(wrld, TranMat, ctx, fy, t0, t1, color, width) {
    if (t0 === t1) {
        var box = commonVisibleBox(TranMat);
        t0 = box.xmin;
        t1 = box.xmax;
    }
    commonLine(ctx, color, width);
    ctx.beginPath();
    commonSampledPath(TranMat, ctx, function (t) { return t; }, fy, t0, t1,
                      Math.max(2, Math.ceil(commonGlobal.screenBox.width)));
    ctx.stroke();
}

// ---- paths (polygons, arcs, traces) ----

function submitBeginPath(ctx) {
    ctx.beginPath();
}

function submitMoveTo(TranMat, ctx, point) {
    if (point && isFinite(point.x) && isFinite(point.y)) {
        var p = TranMat.apply(point.x, point.y);
        ctx.moveTo(p.x, p.y);
    }
}

function submitLineTo(TranMat, ctx, point) {
    if (point && isFinite(point.x) && isFinite(point.y)) {
        var p = TranMat.apply(point.x, point.y);
        ctx.lineTo(p.x, p.y);
    }
}

function submitPolyLine(TranMat, ctx, points) {
    for (var i = 0; i < points.length; ++i)
        submitLineTo(TranMat, ctx, points[i]);
}

function submitPolyLineReverse(TranMat, ctx, points) {
    for (var i = points.length - 1; i >= 0; --i)
        submitLineTo(TranMat, ctx, points[i]);
}

function submitStroke(ctx, color, width) {
    commonLine(ctx, color, width);
    ctx.stroke();
}

function submitFill(ctx, red, green, blue, alpha) {
    ctx.fillStyle = "rgba(" + red + "," + green + "," + blue + "," + alpha + ")";
    ctx.fill();
}

// A transparent drawing surface of the canvas's size for a trace.
function submitCreateAux(ctx, alpha) {
    var g = commonGlobal;
    var aux = document.createElement("canvas");
    aux.width = g.screenBox.width;
    aux.height = g.screenBox.height;
    return aux.getContext("2d");
}

// Lays the trace's surface over the main one with that opacity.
function submitDrawAux(ctx, aux, alpha) {
    ctx.save();
    ctx.globalAlpha = alpha;
    ctx.drawImage(aux.canvas, 0, 0);
    ctx.restore();
}

// ---- controls ----

// The page's range input steps by a hundredth of its range: so does the
// corrected one, and each arrow key moves the variable by that step.
var COMMON_SLIDER_STEPS = 100;

// The global object, where the program's variables live.
var commonGlobalObject = (typeof globalThis !== "undefined") ? globalThis : this;

// The value of the slider's variable (its id is "UI" followed by the
// variable's name), or undefined when it holds no finite number.
function commonSliderVariable(slider) {
    var held = slider.commonVariable !== undefined ? commonGlobalObject[slider.commonVariable] : undefined;
    return (typeof held === "number" && isFinite(held)) ? held : undefined;
}

// The slider moves over 0..100 and stands for range.x..range.y, so that
// limits in any order, equal limits and limits the page rounded all work.
// The thumb stands at the step nearest the variable, but the variable
// keeps its own value (declared, or stepped by the animation) until the
// user moves the slider: reading the rounded thumb back would change the
// figure before anyone touched it.
function correctSlider(slider, range) {
    var id = String(slider.id || "");
    slider.commonVariable = id.substring(0, 2) === "UI" ? id.substring(2) : undefined;
    var held = commonSliderVariable(slider);
    var value = held !== undefined ? held : parseFloat(slider.value);
    slider.min = 0;
    slider.max = COMMON_SLIDER_STEPS;
    slider.step = 1;
    var position = (range.y !== range.x) ? lerp(range.x, range.y, 0, COMMON_SLIDER_STEPS, value) : 0;
    slider.value = isFinite(position) ? Math.round(position) : 0;
    slider.commonCorrected = true;
    slider.commonPosition = String(slider.value);
    commonSliders.push({ slider: slider, range: range });
}

var commonSliders = [];

// After an animation step the thumbs stand where their variables went.
function commonFollowSliders() {
    for (var i = 0; i < commonSliders.length; ++i) {
        var slider = commonSliders[i].slider, range = commonSliders[i].range;
        var held = commonSliderVariable(slider);
        if (held === undefined || range.y === range.x)
            continue;
        var position = Math.round(lerp(range.x, range.y, 0, COMMON_SLIDER_STEPS, held));
        if (isFinite(position)) {
            slider.value = Math.max(0, Math.min(COMMON_SLIDER_STEPS, position));
            slider.commonPosition = String(slider.value);
        }
    }
}

function rangeVal(slider, range) {
    var position = parseFloat(slider.value);
    if (!slider.commonCorrected)
        return position;
    var held = commonSliderVariable(slider);
    if (String(slider.value) === slider.commonPosition && held !== undefined)
        return held;
    slider.commonPosition = String(slider.value);
    return lerp(0, COMMON_SLIDER_STEPS, range.x, range.y, position);
}

// A number box (its id "UI" followed by its variable's name) opens with the
// text the page was written with, rounded; until the user edits it, reading
// it gives the variable's declared value exactly, as a slider does, so the
// figure opens at its own values.
function commonKeepTextBoxes() {
    if (typeof document === "undefined" || typeof HTMLInputElement === "undefined")
        return;
    var own = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value");
    if (!own || !own.get || !own.set)
        return;
    var boxes = document.getElementsByTagName("input");
    for (var i = 0; i < boxes.length; ++i) {
        var id = String(boxes[i].id || "");
        var held = commonGlobalObject[id.substring(2)];
        if (boxes[i].type === "number" && id.substring(0, 2) === "UI" && typeof held === "number" && isFinite(held))
            commonKeepTextBox(boxes[i], own, held);
    }
}

function commonKeepTextBox(box, own, declared) {
    var edited = false;
    box.addEventListener("input", function () { edited = true; });
    Object.defineProperty(box, "value", {
        configurable: true,
        get: function () { return edited ? own.get.call(this) : String(declared); },
        set: function (text) {
            edited = true;
            own.set.call(this, text);
        }
    });
}

// The nearest parameters of a drag path to the handle at (hx, hy).

// Segment from (ax, ay) to (bx, by): 0 at a, 1 at b, clamped.
function parameterOnSegment(hx, hy, ax, ay, bx, by) {
    var dx = bx - ax, dy = by - ay;
    var n = dx * dx + dy * dy;
    if (!(n > 0))
        return 0;
    return Math.min(1, Math.max(0, ((hx - ax) * dx + (hy - ay) * dy) / n));
}

// The angle of the handle seen from the centre, in [0, 2 pi).
function parameterOnCircle(hx, hy, cx, cy) {
    var t = Math.atan2(hy - cy, hx - cx);
    return t < 0 ? t + 2 * Math.PI : t;
}

// Line a x + b y + c = 0: the signed distance along (-b, a)/|(a, b)| of the
// foot point from the foot of the origin.
function parameterOnLine(hx, hy, a, b, c) {
    var n = Math.sqrt(a * a + b * b);
    if (!(n > 0))
        return 0;
    return (-b * hx + a * hy) / n;
}

// Function graph: the parameter is x.
function parameterOnFunction(hx, hy) {
    return hx;
}

var COMMON_NEAREST_SAMPLES = 720;

// The t of [t0, t1] whose point (fx(t), fy(t)) is nearest: a sampling
// pass, then golden-section refinement around the best sample.
function commonNearestParameter(hx, hy, fx, fy, t0, t1) {
    var distance = function (t) {
        var dx = fx(t) - hx, dy = fy(t) - hy;
        var d = dx * dx + dy * dy;
        return isFinite(d) ? d : Infinity;
    };
    var bestT = t0, best = Infinity;
    for (var i = 0; i <= COMMON_NEAREST_SAMPLES; ++i) {
        var t = lerp(0, COMMON_NEAREST_SAMPLES, t0, t1, i);
        var d = distance(t);
        if (d < best) { best = d; bestT = t; }
    }
    var h = (t1 - t0) / COMMON_NEAREST_SAMPLES;
    var lo = bestT - h, hi = bestT + h;
    if (t0 <= t1) { lo = Math.max(lo, t0); hi = Math.min(hi, t1); }
    else { lo = Math.min(lo, t0); hi = Math.max(hi, t1); }
    var ratio = (Math.sqrt(5) - 1) / 2;
    for (var k = 0; k < 60; ++k) {
        var m1 = hi - ratio * (hi - lo), m2 = lo + ratio * (hi - lo);
        if (distance(m1) <= distance(m2)) hi = m2; else lo = m1;
    }
    var refined = (lo + hi) / 2;
    return distance(refined) <= best ? refined : bestT;
}

function parameterOnCurve(hx, hy, fx, fy, t0, t1) {
    return commonNearestParameter(hx, hy, fx, fy, t0, t1);
}

// Conic: the parameter of its generated functions fx, fy over one turn.
function parameterOnConic(hx, hy, A, B, C, D, E, F, fx, fy) {
    return commonNearestParameter(hx, hy, fx, fy, 0, 2 * Math.PI);
}

// ---- events ----

function commonEventPoint(event) {
    var g = commonGlobal;
    var rect = g.canvas.getBoundingClientRect();
    var scaleX = rect.width > 0 ? g.canvas.width / rect.width : 1;
    var scaleY = rect.height > 0 ? g.canvas.height / rect.height : 1;
    return new Point((event.clientX - rect.left) * scaleX, (event.clientY - rect.top) * scaleY);
}

function commonHandles() {
    return (typeof dragHandlesList !== "undefined" && dragHandlesList) ? dragHandlesList : [];
}

function onMouseDownCanvas(event) {
    var g = commonGlobal;
    var at = commonEventPoint(event);
    var handles = commonHandles();
    var nearest = -1, best = Infinity;
    for (var i = 0; i < handles.length; ++i) {
        var p = g.world2Screen.apply(handles[i].x, handles[i].y);
        var d = Math.sqrt((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y));
        if (d <= Math.max(handles[i].r, COMMON_HANDLE_PICK) && d < best) {
            best = d;
            nearest = i;
        }
    }
    g.currentDraggable = nearest;
    if (nearest >= 0 && event.preventDefault)
        event.preventDefault();
}

function onMouseMoveCanvas(event) {
    var g = commonGlobal;
    var handles = commonHandles();
    if (g.currentDraggable < 0 || g.currentDraggable >= handles.length)
        return;
    // The button was let go outside the canvas.
    if (event.type === "mousemove" && event.buttons === 0) {
        g.currentDraggable = -1;
        return;
    }
    var at = commonEventPoint(event);
    var w = g.screen2World.apply(at.x, at.y);
    handles[g.currentDraggable].x = w.x;
    handles[g.currentDraggable].y = w.y;
    doMoveUpdate(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World);
}

function onMouseUpCanvas(event) {
    var g = commonGlobal;
    if (g.currentDraggable >= 0)
        onMouseMoveCanvas(event);
    g.currentDraggable = -1;
}

// Keys have no meaning on the canvas; the handlers exist because the page
// names them.
function onKeyPressCanvas(event) {}
function onKeyDownCanvas(event) {}
function onKeyUpCanvas(event) {}
