-- The script runtime's functions against independent references, under
-- Lua 5.1: lua5.1 runtime_table.lua common.lua lua_host.lua [seed]. The
-- same table as runtime_table.js, from the same seeds.
dofile(arg[1])
dofile(arg[2])
local seed = tonumber(arg[3] or os.getenv("PL_TEST_SEED") or 20261228)
print("seed " .. seed)

local state = seed % 2147483647
if state == 0 then state = 1 end
local function random() state = (16807 * state) % 2147483647; return state / 2147483647 end
local function uniform(lo, hi) return lo + (hi - lo) * random() end

local passed, failed = 0, 0
local function check(ok, what)
    if ok then passed = passed + 1 else failed = failed + 1; print("FAIL " .. what) end
end

local SAMPLES = 10000
local function dist(p, h) return math.sqrt((p[1] - h[1]) ^ 2 + (p[2] - h[2]) ^ 2) end
local function bruteNearest(P, h, t0, t1)
    local best = math.huge
    for i = 0, SAMPLES do
        best = math.min(best, dist(P(t0 + (t1 - t0) * i / SAMPLES), h))
    end
    return best
end

check(lerp(0, 10, 5, 25, 2.5) == 10, "lerp midpoint")
check(lerp(1, 1, 7, 9, 3) == 7, "lerp of an empty range")
check(lerp(1, 50, -2, 3, 50) == 3, "lerp end")
for k = 1, 20 do
    local box = WorldBox.new()
    local xmin, xmax, ymin, ymax = math.huge, -math.huge, math.huge, -math.huge
    for _ = 1, 30 do
        local x, y = uniform(-50, 50), uniform(-50, 50)
        box:extend(x, y)
        xmin, xmax = math.min(xmin, x), math.max(xmax, x)
        ymin, ymax = math.min(ymin, y), math.max(ymax, y)
    end
    box:extend(0 / 0, 1)
    box:extend(1, math.huge)
    check(box.xmin == xmin and box.xmax == xmax and box.ymin == ymin and box.ymax == ymax, "extend " .. k)
end

for k = 1, 50 do
    local box = WorldBox.new()
    box:extend(uniform(-5, 5), uniform(-5, 5))
    box:extend(uniform(-5, 5), uniform(-5, 5))
    local a, b, c = uniform(-1, 1), uniform(-1, 1), uniform(-40, 40)
    iLineExtend(box, a, b, c)
    local n = math.sqrt(a * a + b * b)
    local lo, hi = math.huge, -math.huge
    for _, corner in ipairs({{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmin, box.ymax}, {box.xmax, box.ymax}}) do
        local v = (a * corner[1] + b * corner[2] + c) / n
        lo, hi = math.min(lo, v), math.max(hi, v)
    end
    check(lo <= 1e-9 and hi >= -1e-9, "iLineExtend " .. k)
end
do
    local empty = WorldBox.new()
    iLineExtend(empty, 0, 1, -3)
    check(not empty:isEmpty() and math.abs(empty.ymin - 3) < 1e-12, "iLineExtend of an empty box")
end

for k = 1, 25 do
    local h = {uniform(-10, 10), uniform(-10, 10)}
    local A, B = {uniform(-10, 10), uniform(-10, 10)}, {uniform(-10, 10), uniform(-10, 10)}
    local function seg(t) return {A[1] + t * (B[1] - A[1]), A[2] + t * (B[2] - A[2])} end
    local ts = parameterOnSegment(h[1], h[2], A[1], A[2], B[1], B[2])
    check(ts >= 0 and ts <= 1 and dist(seg(ts), h) <= bruteNearest(seg, h, 0, 1) + 1e-9, "parameterOnSegment " .. k)
    local c, r = {uniform(-5, 5), uniform(-5, 5)}, uniform(0.1, 8)
    local function circ(t) return {c[1] + r * math.cos(t), c[2] + r * math.sin(t)} end
    local tc = parameterOnCircle(h[1], h[2], c[1], c[2])
    check(tc >= 0 and tc < 2 * math.pi and dist(circ(tc), h) <= bruteNearest(circ, h, 0, 2 * math.pi) + 1e-9,
          "parameterOnCircle " .. k)
    local la, lb, lc = uniform(-2, 2), uniform(-2, 2), uniform(-5, 5)
    local n = math.sqrt(la * la + lb * lb)
    local function line(t) return {-la * lc / (n * n) - lb / n * t, -lb * lc / (n * n) + la / n * t} end
    local tl = parameterOnLine(h[1], h[2], la, lb, lc)
    check(dist(line(tl), h) <= bruteNearest(line, h, -100, 100) + 1e-9, "parameterOnLine " .. k)
    check(parameterOnFunction(h[1], h[2]) == h[1], "parameterOnFunction " .. k)
    local p, q = math.floor(uniform(1, 4)), math.floor(uniform(1, 4))
    local t0, t1 = uniform(-3, 0), uniform(1, 6)
    local function fx(t) return 4 * math.sin(p * t + 0.3) end
    local function fy(t) return 3 * math.cos(q * t) end
    local function curve(t) return {fx(t), fy(t)} end
    local tq = parameterOnCurve(h[1], h[2], fx, fy, t0, t1)
    check(tq >= t0 and tq <= t1 and dist(curve(tq), h) <= bruteNearest(curve, h, t0, t1) + 1e-9,
          "parameterOnCurve " .. k)
    local ea, eb, phi, ex, ey = uniform(0.5, 6), uniform(0.5, 6), uniform(0, math.pi), uniform(-3, 3), uniform(-3, 3)
    local function cx(t) return ex + ea * math.cos(t) * math.cos(phi) - eb * math.sin(t) * math.sin(phi) end
    local function cy(t) return ey + ea * math.cos(t) * math.sin(phi) + eb * math.sin(t) * math.cos(phi) end
    local function conic(t) return {cx(t), cy(t)} end
    local tk = parameterOnConic(h[1], h[2], 0, 0, 0, 0, 0, 0, cx, cy)
    check(dist(conic(tk), h) <= bruteNearest(conic, h, 0, 2 * math.pi) + 1e-9, "parameterOnConic " .. k)
end

-- drawConic on the recording surface, a 400 by 300 view of [-10, 10]^2.
local surface = LuaHost.newSurface(400, 300)
commonAttach(surface, 400, 300)
local g = commonGlobal
FIXED_ASPECT_RATIO = 0
function updateInputs() end
function updateOutputs() end
function computeGeometry() end
function setMinBounds(wrld) wrld:extend(-10, -10); wrld:extend(10, 10) end
function drawShapes() end
doFullUpdate(g.world, g.screenBox, g.canvas, g.context, g.world2Screen, g.screen2World)
local conics = {
    ellipse = {1 / 16, 1 / 4, 0.01, -1 / 16, 2 / 4, 1 / 16 + 1 - 1},
    hyperbola = {1, -1, 0, 0, 0, -4},
    parabola = {0, 1, 0, -2, 0, 0},
}
for _, name in ipairs({"ellipse", "hyperbola", "parabola"}) do
    local A, B, C, D, E, F = unpack(conics[name])
    surface.calls = {}
    drawConic(g.world, g.world2Screen, g.context, A, B, C, D, E, F, {0, 0, 0}, 1, "\"smooth\"")
    local count, worst = 0, 0
    for _, call in ipairs(surface.calls) do
        if call[1] == "moveTo" or call[1] == "lineTo" then
            count = count + 1
            local w = transformCoord(g.screen2World, call[2], call[3])
            local value = A * w.x * w.x + B * w.y * w.y + 2 * C * w.x * w.y + 2 * D * w.x + 2 * E * w.y + F
            local gx = 2 * (A * w.x + C * w.y + D) / g.world2Screen.a
            local gy = 2 * (B * w.y + C * w.x + E) / g.world2Screen.d
            worst = math.max(worst, math.abs(value) / math.sqrt(gx * gx + gy * gy))
        end
    end
    check(count > 200, "drawConic " .. name .. " draws (" .. count .. " points)")
    check(worst <= 1, string.format("drawConic %s within a pixel (worst %.3f)", name, worst))
end

print(passed .. " passed, " .. failed .. " failed")
os.exit(failed == 0 and 0 or 1)
