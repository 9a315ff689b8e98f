
-- ---- Applet runtime: drawing, world box, controls and updates ----
-- The generated program above defines addControls(), init(),
-- updateInputs(), updateOutputs(), computeGeometry( ), setMinBounds(wrld),
-- drawShapes(TranMat, InvTranMat, wrld, ctx), controlArray and the globals
-- FIXED_ASPECT_RATIO, FIXED_BOUNDS, BACKGROUND_COLOR and DELTA_MULTIPLIER.
--
-- A host gives commonStart(surface, width, height) its drawing surface:
-- the runtime calls addControls(), makes a control of every controlArray
-- entry and calls init(). Afterwards the host only delivers what the user
-- does: onMouseDownCanvas(sx, sy), onMouseMoveCanvas(sx, sy) and
-- onMouseUpCanvas(sx, sy) in pixels, onSliderChange(i, value),
-- onTextChange(i, text), onAnimateButton(i) (Go or Stop) and, while a
-- slider animates, onTimer(milliseconds) about every 100 ms; it shows
-- controlArray[i].objValue:getText() and controlArray[i].animating.
--
-- The surface draws in pixels: setColor(r, g, b, a), setLineWidth(w),
-- setLineStyle(word), beginPath(), moveTo(x, y), lineTo(x, y),
-- closePath(), stroke(), fill(), fillCircle(x, y, r), strokeCircle(x, y,
-- r), drawText(x, y, text), clear(r, g, b), and for traces newLayer() and
-- drawLayer(layer, alpha) (optional). Figure coordinates have y upwards.

function Point(x, y)
    return {x = x, y = y}
end

local function isFinite(v)
    return type(v) == "number" and v == v and v ~= math.huge and v ~= -math.huge
end

-- ---- world box ----

WorldBox = {}
WorldBox.__index = WorldBox

function WorldBox.new()
    local box = setmetatable({}, WorldBox)
    box:clear()
    return box
end

function WorldBox:clear()
    self.xmin, self.xmax = math.huge, -math.huge
    self.ymin, self.ymax = math.huge, -math.huge
end

function WorldBox:isEmpty()
    return not (self.xmin <= self.xmax and self.ymin <= self.ymax)
end

function WorldBox:extend(x, y)
    if not isFinite(x) or not isFinite(y) then
        return
    end
    self.xmin = math.min(self.xmin, x)
    self.xmax = math.max(self.xmax, x)
    self.ymin = math.min(self.ymin, y)
    self.ymax = math.max(self.ymax, y)
end

-- ---- transforms: (x, y) -> (a x + c y + e, b x + d y + f) ----

Transform = {}
Transform.__index = Transform

function Transform.new()
    return setmetatable({a = 1, b = 0, c = 0, d = 1, e = 0, f = 0}, Transform)
end

function Transform:set(a, b, c, d, e, f)
    self.a, self.b, self.c, self.d, self.e, self.f = a, b, c, d, e, f
end

function Transform:apply(x, y)
    return Point(self.a * x + self.c * y + self.e, self.b * x + self.d * y + self.f)
end

-- The screen position (sx, sy) mapped by the transform.
function transformCoord(transform, sx, sy)
    return transform:apply(sx, sy)
end

commonGlobal = {
    world = WorldBox.new(),
    screenBox = {width = 0, height = 0},
    canvas = nil,
    context = nil,
    world2Screen = Transform.new(),
    screen2World = Transform.new()
}

local MARGIN = 0.075
local MIN_EXTENT = 1e-6
-- Host dots are this many pixels per unit of dot radius.
local DOT_PIXELS = 3

function lerp(a, b, c, d, x)
    if b == a then
        return c
    end
    return c + (d - c) * (x - a) / (b - a)
end

-- A power that also takes negative bases with exponents of odd
-- denominator (cube roots); NaN where the real power does not exist.
function safePow(base, exponent)
    if base >= 0 or math.floor(exponent) == exponent then
        return math.pow(base, exponent)
    end
    for q = 3, 99, 2 do
        local p = math.floor(exponent * q + 0.5)
        if math.abs(p - exponent * q) < 1e-9 then
            local magnitude = math.pow(-base, exponent)
            if p % 2 ~= 0 then
                return -magnitude
            end
            return magnitude
        end
    end
    return 0 / 0
end

-- ---- drawing context: paths are drawn when the next one begins, at
-- clearFill and at the end of the drawing ----

PathContext = {}
PathContext.__index = PathContext

function PathContext.new(surface)
    return setmetatable({surface = surface, pending = false, strokeColor = {0, 0, 0}, strokeWidth = 1,
                         strokeStyle = "smooth", fillColor = nil}, PathContext)
end

function PathContext:flush()
    if not self.pending then
        return
    end
    self.pending = false
    local s = self.surface
    if self.fillColor then
        s:setColor(self.fillColor[1], self.fillColor[2], self.fillColor[3], 1)
        s:fill()
    end
    s:setColor(self.strokeColor[1], self.strokeColor[2], self.strokeColor[3], 1)
    s:setLineWidth(self.strokeWidth)
    s:setLineStyle(self.strokeStyle)
    s:stroke()
end

function PathContext:submitStroke(color, width, style)
    self.strokeColor, self.strokeWidth, self.strokeStyle = color, width or 1, style or "smooth"
end

function PathContext:submitFill(color)
    self.fillColor = color
end

function PathContext:clearFill()
    self:flush()
    self.fillColor = nil
end

function PathContext:submitBeginPath()
    self:flush()
    self.surface:beginPath()
    self.pending = true
end

function PathContext:submitMoveTo(TranMat, point)
    if point and isFinite(point.x) and isFinite(point.y) then
        local p = TranMat:apply(point.x, point.y)
        self.surface:moveTo(p.x, p.y)
    end
end

function PathContext:submitLineTo(TranMat, point)
    if point and isFinite(point.x) and isFinite(point.y) then
        local p = TranMat:apply(point.x, point.y)
        self.surface:lineTo(p.x, p.y)
    end
end

function PathContext:submitPolyLine(TranMat, points)
    for i = 1, #points do
        self:submitLineTo(TranMat, points[i])
    end
end

function PathContext:submitPolyLineReverse(TranMat, points)
    for i = #points, 1, -1 do
        self:submitLineTo(TranMat, points[i])
    end
end

-- A context for a trace, laid over this one by drawAuxiliaryContext.
function PathContext:createAuxiliaryContext()
    self:flush()
    local layer = self.surface
    if self.surface.newLayer then
        layer = self.surface:newLayer()
    end
    return PathContext.new(layer)
end

function PathContext:drawAuxiliaryContext(aux, alpha)
    aux:flush()
    self:flush()
    if aux.surface ~= self.surface and self.surface.drawLayer then
        self.surface:drawLayer(aux.surface, alpha)
    end
end

-- A figure line in one colour, width and style.
local function beginLine(ctx, color, width, style)
    ctx:flush()
    local s = ctx.surface
    s:setColor(color[1], color[2], color[3], 1)
    s:setLineWidth(width or 1)
    s:setLineStyle(style or "smooth")
    s:beginPath()
end

-- ---- view and updates ----

local function fitWorld(world, screenBox, world2Screen, screen2World)
    if world:isEmpty() then
        world:extend(-1, -1)
        world:extend(1, 1)
    end
    local w = math.max(world.xmax - world.xmin, MIN_EXTENT) * (1 + 2 * MARGIN)
    local h = math.max(world.ymax - world.ymin, MIN_EXTENT) * (1 + 2 * MARGIN)
    local cx, cy = (world.xmin + world.xmax) / 2, (world.ymin + world.ymax) / 2
    local sx, sy = screenBox.width / w, screenBox.height / h
    if FIXED_ASPECT_RATIO ~= nil and FIXED_ASPECT_RATIO ~= 0 then
        sx = math.min(sx, sy)
        sy = sx
    end
    if not (sx > 0) or not (sy > 0) then
        return
    end
    world2Screen:set(sx, 0, 0, -sy, screenBox.width / 2 - sx * cx, screenBox.height / 2 + sy * cy)
    screen2World:set(1 / sx, 0, 0, -1 / sy, cx - screenBox.width / (2 * sx), cy + screenBox.height / (2 * sy))
end

local function redraw(world, screenBox, canvas, context, world2Screen, screen2World)
    if context == nil then
        return
    end
    local bg = BACKGROUND_COLOR or {255, 255, 255}
    context.surface:clear(bg[1], bg[2], bg[3])
    drawShapes(world2Screen, screen2World, world, context)
    context:flush()
end

-- The host's drawing surface of width by height pixels.
function commonAttach(surface, width, height)
    commonGlobal.canvas = surface
    commonGlobal.context = PathContext.new(surface)
    commonGlobal.screenBox.width = width
    commonGlobal.screenBox.height = height
end

function doFullUpdate(world, screenBox, canvas, context, world2Screen, screen2World)
    updateInputs()
    computeGeometry()
    world:clear()
    setMinBounds(world)
    fitWorld(world, screenBox, world2Screen, screen2World)
    updateOutputs()
    redraw(world, screenBox, canvas, context, world2Screen, screen2World)
end

function doMoveUpdate(world, screenBox, canvas, context, world2Screen, screen2World)
    updateInputs()
    computeGeometry()
    updateOutputs()
    redraw(world, screenBox, canvas, context, world2Screen, screen2World)
end

-- After an animation step: the controls are not read, or they would undo it.
function onAnimate()
    local g = commonGlobal
    computeGeometry()
    updateOutputs()
    redraw(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World)
end

-- After a handle's onMove stored its new position.
function onDragHandleMove()
    local g = commonGlobal
    computeGeometry()
    updateOutputs()
    redraw(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World)
end

-- ---- bounds ----

-- The two points where a x + b y + c = 0 crosses the box's border; nil
-- when it misses the box.
local function clipLine(box, a, b, c)
    local points = {}
    if b ~= 0 then
        local ya, yb = -(a * box.xmin + c) / b, -(a * box.xmax + c) / b
        if ya >= box.ymin and ya <= box.ymax then points[#points + 1] = Point(box.xmin, ya) end
        if yb >= box.ymin and yb <= box.ymax then points[#points + 1] = Point(box.xmax, yb) end
    end
    if a ~= 0 then
        local xa, xb = -(b * box.ymin + c) / a, -(b * box.ymax + c) / a
        if xa >= box.xmin and xa <= box.xmax then points[#points + 1] = Point(xa, box.ymin) end
        if xb >= box.xmin and xb <= box.xmax then points[#points + 1] = Point(xb, box.ymax) end
    end
    if #points < 2 then
        return nil
    end
    return points[1], points[#points]
end

function iLineExtend(wrld, a, b, c)
    local n = a * a + b * b
    if not (n > 0) or not isFinite(c) then
        return
    end
    local cx, cy = 0, 0
    if not wrld:isEmpty() then
        cx, cy = (wrld.xmin + wrld.xmax) / 2, (wrld.ymin + wrld.ymax) / 2
        if clipLine(wrld, a, b, c) ~= nil then
            return
        end
    end
    local t = (a * cx + b * cy + c) / n
    wrld:extend(cx - a * t, cy - b * t)
end

local CURVE_SAMPLES = 300

function addCurveBounds(wrld, fx, fy, t0, t1)
    for i = 0, CURVE_SAMPLES do
        local t = lerp(0, CURVE_SAMPLES, t0, t1, i)
        wrld:extend(fx(t), fy(t))
    end
end

function addFunctionBounds(wrld, fy, t0, t1)
    addCurveBounds(wrld, function(t) return t end, fy, t0, t1)
end

-- ---- drawing ----

local function visibleBox(TranMat)
    local g = commonGlobal
    local det = TranMat.a * TranMat.d - TranMat.b * TranMat.c
    if not (math.abs(det) > 0) then
        return g.world
    end
    local box = WorldBox.new()
    local corners = {{0, 0}, {g.screenBox.width, 0}, {0, g.screenBox.height}, {g.screenBox.width, g.screenBox.height}}
    for _, corner in ipairs(corners) do
        local sx, sy = corner[1] - TranMat.e, corner[2] - TranMat.f
        box:extend((TranMat.d * sx - TranMat.c * sy) / det, (-TranMat.b * sx + TranMat.a * sy) / det)
    end
    return box
end

function drawPoint(TranMat, ctx, x, y, r, color, draggable)
    if not isFinite(x) or not isFinite(y) then
        return
    end
    ctx:flush()
    local p = TranMat:apply(x, y)
    local s = ctx.surface
    s:setColor(color[1], color[2], color[3], 1)
    s:fillCircle(p.x, p.y, r * DOT_PIXELS)
    if draggable then
        s:setLineWidth(1)
        s:strokeCircle(p.x, p.y, r * DOT_PIXELS + 3)
    end
end

function drawString(wrld, TranMat, ctx, x, y, text, r, color)
    if not isFinite(x) or not isFinite(y) then
        return
    end
    ctx:flush()
    local p = TranMat:apply(x, y)
    ctx.surface:setColor(color[1], color[2], color[3], 1)
    ctx.surface:drawText(p.x + r * DOT_PIXELS + 2, p.y - r * DOT_PIXELS - 2, tostring(text))
end

local function arrowHead(s, from, to, width)
    local dx, dy = to.x - from.x, to.y - from.y
    local len = math.sqrt(dx * dx + dy * dy)
    if not (len > 0) then
        return
    end
    local size = 6 + 2 * width
    local ux, uy = dx / len, dy / len
    s:beginPath()
    s:moveTo(to.x, to.y)
    s:lineTo(to.x - size * ux + size * 0.4 * uy, to.y - size * uy - size * 0.4 * ux)
    s:lineTo(to.x - size * ux - size * 0.4 * uy, to.y - size * uy + size * 0.4 * ux)
    s:closePath()
    s:fill()
end

-- Arrow heads: 1 at the start, 2 at the end, 3 at both.
function drawLine(TranMat, ctx, x1, y1, x2, y2, color, width, arrowPlacement, style)
    if not (isFinite(x1) and isFinite(y1) and isFinite(x2) and isFinite(y2)) then
        return
    end
    local p, q = TranMat:apply(x1, y1), TranMat:apply(x2, y2)
    beginLine(ctx, color, width, style)
    local s = ctx.surface
    s:moveTo(p.x, p.y)
    s:lineTo(q.x, q.y)
    s:stroke()
    if arrowPlacement == 2 or arrowPlacement == 3 then arrowHead(s, p, q, width) end
    if arrowPlacement == 1 or arrowPlacement == 3 then arrowHead(s, q, p, width) end
end

function drawInfiniteLine(wrld, TranMat, ctx, a, b, c, color, width, style)
    local p, q = clipLine(visibleBox(TranMat), a, b, c)
    if p == nil then
        return
    end
    drawLine(TranMat, ctx, p.x, p.y, q.x, q.y, color, width, 0, style)
end

local function tickStep(pixelsPerUnit)
    local raw = 50 / math.abs(pixelsPerUnit)
    local power = math.pow(10, math.floor(math.log10(raw)))
    for _, k in ipairs({1, 2, 5, 10}) do
        if k * power >= raw then
            return k * power
        end
    end
    return 10 * power
end

-- The axis a x + b y + c = 0 (the x axis for 0, 1, 0) with ticks and,
-- when labels is 1, their values (units 1: degrees).
function drawAxis(wrld, TranMat, InvTranMat, ctx, a, b, c, color, width, axisIndex, units, labels, textColor)
    local visible = visibleBox(TranMat)
    drawInfiniteLine(wrld, TranMat, ctx, a, b, c, color, width)
    local horizontal = b ~= 0
    local step
    if units == 2 or units == 3 then
        step = math.pi / ((units == 3) and 3 or 2)
    else
        step = tickStep(horizontal and TranMat.a or TranMat.d)
    end
    local low = horizontal and visible.xmin or visible.ymin
    local high = horizontal and visible.xmax or visible.ymax
    if not (step > 0) or not (high > low) or (high - low) / step > 1000 then
        return
    end
    local s = ctx.surface
    local v = math.ceil(low / step) * step
    while v <= high do
        if math.abs(v) >= step * 1e-9 then
            local p = horizontal and TranMat:apply(v, -c / b) or TranMat:apply(-c / a, v)
            s:setColor(color[1], color[2], color[3], 1)
            s:beginPath()
            if horizontal then
                s:moveTo(p.x, p.y - 3); s:lineTo(p.x, p.y + 3)
            else
                s:moveTo(p.x - 3, p.y); s:lineTo(p.x + 3, p.y)
            end
            s:stroke()
            if labels == 1 then
                local text = string.format("%.6g", v)
                if units == 1 then text = text .. "\194\176" end
                s:setColor(textColor[1], textColor[2], textColor[3], 1)
                if horizontal then s:drawText(p.x - 6, p.y + 14, text) else s:drawText(p.x + 6, p.y + 4, text) end
            end
        end
        v = v + step
    end
end

-- Circle of centre (x, y) and radius r in figure units.
function drawCircle(TranMat, ctx, x, y, r, fill, color, fillColor, width, style)
    if not (isFinite(x) and isFinite(y) and isFinite(r)) then
        return
    end
    ctx:flush()
    local p = TranMat:apply(x, y)
    local radius = math.abs(r * TranMat.a)
    local s = ctx.surface
    if fill then
        s:setColor(fillColor[1], fillColor[2], fillColor[3], 1)
        s:fillCircle(p.x, p.y, radius)
    end
    s:setColor(color[1], color[2], color[3], 1)
    s:setLineWidth(width or 1)
    s:setLineStyle(style or "smooth")
    s:strokeCircle(p.x, p.y, radius)
end

local function quadraticRoots(q, l, k)
    local scale = math.max(math.abs(q), math.abs(l), math.abs(k))
    if not (scale > 0) then
        return {}
    end
    if math.abs(q) <= 1e-12 * scale then
        if math.abs(l) > 1e-12 * scale then return {-k / l} end
        return {}
    end
    local disc = l * l - 4 * q * k
    if disc < 0 then
        return {}
    end
    local root = math.sqrt(disc)
    return {(-l - root) / (2 * q), (-l + root) / (2 * q)}
end

-- The conic A x^2 + B y^2 + 2C x y + 2D x + 2E y + F = 0: every pixel
-- column and row is solved for its crossings, each drawn as a short piece
-- of its tangent.
function drawConic(wrld, TranMat, ctx, A, B, C, D, E, F, color, width, style)
    local box = visibleBox(TranMat)
    local g = commonGlobal
    local columns = math.max(1, math.ceil(g.screenBox.width))
    local rows = math.max(1, math.ceil(g.screenBox.height))
    local sx, sy = math.abs(TranMat.a), math.abs(TranMat.d)
    beginLine(ctx, color, width, style)
    local s = ctx.surface
    local function piece(x, y)
        local gx, gy = 2 * (A * x + C * y + D), 2 * (B * y + C * x + E)
        local p = TranMat:apply(x, y)
        local tx, ty = -gy * sx, -gx * sy
        local len = math.sqrt(tx * tx + ty * ty)
        if not (len > 0) then tx, ty = 0.5, 0 else tx, ty = tx * 0.5 / len, ty * 0.5 / len end
        s:moveTo(p.x - tx, p.y - ty)
        s:lineTo(p.x + tx, p.y + ty)
    end
    for i = 0, columns do
        local x = lerp(0, columns, box.xmin, box.xmax, i)
        for _, y in ipairs(quadraticRoots(B, 2 * C * x + 2 * E, A * x * x + 2 * D * x + F)) do
            if y >= box.ymin and y <= box.ymax then piece(x, y) end
        end
    end
    for j = 0, rows do
        local y = lerp(0, rows, box.ymin, box.ymax, j)
        for _, x in ipairs(quadraticRoots(A, 2 * C * y + 2 * D, B * y * y + 2 * E * y + F)) do
            if x >= box.xmin and x <= box.xmax then piece(x, y) end
        end
    end
    s:stroke()
end

-- A path through the samples, broken where a value is not finite or jumps
-- by more than the screen.
local function sampledPath(TranMat, s, fx, fy, t0, t1, samples)
    local g = commonGlobal
    local jump = math.max(g.screenBox.width, g.screenBox.height, 1)
    local previous = nil
    for i = 0, samples do
        local t = lerp(0, samples, t0, t1, i)
        local ok, x, y = pcall(function() return fx(t), fy(t) end)
        if ok and isFinite(x) and isFinite(y) then
            local p = TranMat:apply(x, y)
            if previous == nil or math.abs(p.x - previous.x) + math.abs(p.y - previous.y) > jump then
                s:moveTo(p.x, p.y)
            else
                s:lineTo(p.x, p.y)
            end
            previous = p
        else
            previous = nil
        end
    end
end

function drawCurve(TranMat, ctx, fx, fy, t0, t1, color, width, style)
    beginLine(ctx, color, width, style)
    sampledPath(TranMat, ctx.surface, fx, fy, t0, t1, 300)
    ctx.surface:stroke()
end

function drawFunction(wrld, TranMat, ctx, fy, t0, t1, color, width, style)
    if t0 == t1 then
        local box = visibleBox(TranMat)
        t0, t1 = box.xmin, box.xmax
    end
    beginLine(ctx, color, width, style)
    sampledPath(TranMat, ctx.surface, function(t) return t end, fy, t0, t1,
                math.max(2, math.ceil(commonGlobal.screenBox.width)))
    ctx.surface:stroke()
end

-- ---- nearest parameters of drag paths ----

function parameterOnSegment(hx, hy, ax, ay, bx, by)
    local dx, dy = bx - ax, by - ay
    local n = dx * dx + dy * dy
    if not (n > 0) then
        return 0
    end
    return math.min(1, math.max(0, ((hx - ax) * dx + (hy - ay) * dy) / n))
end

function parameterOnCircle(hx, hy, cx, cy)
    local t = math.atan2(hy - cy, hx - cx)
    if t < 0 then
        t = t + 2 * math.pi
    end
    return t
end

function parameterOnLine(hx, hy, a, b, c)
    local n = math.sqrt(a * a + b * b)
    if not (n > 0) then
        return 0
    end
    return (-b * hx + a * hy) / n
end

function parameterOnFunction(hx, hy)
    return hx
end

local NEAREST_SAMPLES = 720

local function nearestParameter(hx, hy, fx, fy, t0, t1)
    local function distance(t)
        local dx, dy = fx(t) - hx, fy(t) - hy
        local d = dx * dx + dy * dy
        if isFinite(d) then return d end
        return math.huge
    end
    local bestT, best = t0, math.huge
    for i = 0, NEAREST_SAMPLES do
        local t = lerp(0, NEAREST_SAMPLES, t0, t1, i)
        local d = distance(t)
        if d < best then best, bestT = d, t end
    end
    local h = (t1 - t0) / NEAREST_SAMPLES
    local lo, hi = bestT - h, bestT + h
    if t0 <= t1 then
        lo, hi = math.max(lo, t0), math.min(hi, t1)
    else
        lo, hi = math.min(lo, t0), math.max(hi, t1)
    end
    local ratio = (math.sqrt(5) - 1) / 2
    for _ = 1, 60 do
        local m1, m2 = hi - ratio * (hi - lo), lo + ratio * (hi - lo)
        if distance(m1) <= distance(m2) then hi = m2 else lo = m1 end
    end
    local refined = (lo + hi) / 2
    if distance(refined) <= best then return refined end
    return bestT
end

function parameterOnCurve(hx, hy, fx, fy, t0, t1)
    return nearestParameter(hx, hy, fx, fy, t0, t1)
end

function parameterOnConic(hx, hy, A, B, C, D, E, F, fx, fy)
    return nearestParameter(hx, hy, fx, fy, 0, 2 * math.pi)
end


-- ---- controls ----

-- Pixels within which a press takes a handle.
local HANDLE_PICK = 8
-- The step of the animation timer the sliders' steps are made for.
local TIMER_MS = 100

local function controlText(value)
    if type(value) == "number" then
        return string.format("%.15g", value)
    end
    return tostring(value or "")
end

-- The control of one entry: its objValue keeps the text shown. A slider
-- not moved by the user since it was last read answers its variable's own
-- value (declared, or stepped by the animation), never the rounded text;
-- so does a text box not edited since, as the number itself (which the
-- program's tonumber keeps as it is).
local function makeControl(entry)
    local text = tostring(entry.value or "")
    local control = entry
    control.moved = false
    control.objValue = {
        getText = function(self)
            if control.type == "textInput" then
                if control.discoveryMark ~= nil then
                    return control.discoveryMark
                end
                if not control.moved and control.variable ~= nil and type(_G[control.variable]) == "number" then
                    return _G[control.variable]
                end
                control.moved = false
            end
            return text
        end,
        getValue = function(self)
            if control.discoveryMark ~= nil then
                return control.discoveryMark
            end
            if control.type == "slider" and not control.moved and control.variable ~= nil
                and type(_G[control.variable]) == "number" then
                return _G[control.variable]
            end
            control.moved = false
            return tonumber(text)
        end,
        setText = function(self, t)
            text = controlText(t)
            control.moved = true
        end
    }
    function control:setPos(sx, sy)
        self.sx, self.sy = sx, sy
    end
    return control
end

-- The variable each slider and text box sets, found by reading the
-- controls once with a mark in place of each one's value and seeing where
-- updateInputs stores the marks (its globals go to a scratch table, so
-- nothing changes).
local function findSliderVariables()
    if setfenv == nil or getfenv == nil or type(updateInputs) ~= "function" then
        return
    end
    local marks = {}
    for i, control in ipairs(controlArray) do
        if control.type == "slider" or control.type == "textInput" then
            control.discoveryMark = -1.0e300 * (1 + i / 1024)
            marks[control.discoveryMark] = control
        end
    end
    if next(marks) == nil then
        return
    end
    local scratch = setmetatable({}, {__index = _G})
    local previous = getfenv(updateInputs)
    setfenv(updateInputs, scratch)
    pcall(updateInputs)
    setfenv(updateInputs, previous)
    for name, value in pairs(scratch) do
        if marks[value] ~= nil then
            marks[value].variable = name
        end
    end
    for _, control in pairs(marks) do
        control.discoveryMark = nil
    end
end

local function update()
    local g = commonGlobal
    if FIXED_BOUNDS ~= nil and FIXED_BOUNDS ~= 0 then
        doMoveUpdate(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World)
    else
        doFullUpdate(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World)
    end
end

-- The program's controls on the host's surface, then the program's init().
function commonStart(surface, width, height)
    if addControls ~= nil then
        addControls()
    end
    controlArray = controlArray or {}
    for i, entry in ipairs(controlArray) do
        controlArray[i] = makeControl(entry)
    end
    findSliderVariables()
    commonAttach(surface, width, height)
    commonGlobal.currentDraggable = -1
    init()
end

-- The user set slider i to the value (or typed into text box i).
function onSliderChange(i, value)
    local control = controlArray[i]
    if control == nil or control.objValue == nil then
        return
    end
    control.objValue:setText(value)
    update()
end

function onTextChange(i, text)
    onSliderChange(i, text)
end

-- Go or Stop of slider i.
function onAnimateButton(i)
    local control = controlArray[i]
    if control ~= nil and control.type == "slider" then
        control.animating = not control.animating
    end
end

-- One tick of the animation timer, the milliseconds since the last one:
-- each animating slider steps in proportion, so a sweep takes its
-- duration whatever the host's timer.
function onTimer(milliseconds)
    DELTA_MULTIPLIER = (milliseconds or TIMER_MS) / TIMER_MS
    for _, control in ipairs(controlArray or {}) do
        if control.animating and control.increment ~= nil then
            control.increment()
            if control.variable ~= nil and type(_G[control.variable]) == "number" then
                control.objValue:setText(_G[control.variable])
                -- The step set the variable; the text only follows it.
                control.moved = false
            end
        end
    end
end

-- A press on a handle (within a few pixels of it) takes it.
function onMouseDownCanvas(sx, sy)
    local g = commonGlobal
    local nearest, best = -1, math.huge
    for i, control in ipairs(controlArray or {}) do
        if control.type == "dragHandle" and control.onMove ~= nil and isFinite(control.x) and isFinite(control.y) then
            local p = g.world2Screen:apply(control.x, control.y)
            local d = math.sqrt((p.x - sx) * (p.x - sx) + (p.y - sy) * (p.y - sy))
            if d <= HANDLE_PICK and d < best then
                nearest, best = i, d
            end
        end
    end
    g.currentDraggable = nearest
    return nearest >= 0
end

function onMouseMoveCanvas(sx, sy)
    local g = commonGlobal
    local control = controlArray ~= nil and controlArray[g.currentDraggable] or nil
    if control == nil then
        return
    end
    control.onMove(control, sx, sy)
end

function onMouseUpCanvas(sx, sy)
    if commonGlobal.currentDraggable >= 0 then
        onMouseMoveCanvas(sx, sy)
    end
    commonGlobal.currentDraggable = -1
end

-- Keys have no meaning on the canvas; the handlers exist as in the page.
function onKeyPressCanvas() end
function onKeyDownCanvas() end
function onKeyUpCanvas() end
