-- The Lua twin of shape_calls.js: runs a generated program with its runtime
-- on the recording host, drags a control with its own onMove handler and
-- prints, one line each:
--   CALL main method x y   a recorded moveTo, lineTo or fillCircle, its
--                          point in figure coordinates
--   VALUE name value       a named global
--   BOX xmin ymin xmax ymax
--   DRAG                   between the load's lines and the drag's
--   lua5.1 shape_calls.lua program.lua lua_host.lua "NAME ..." [control fromX fromY toX toY]
-- The drag moves control (its controlArray number) in ten steps from
-- (fromX, fromY) to (toX, toY), in pixels.
dofile(arg[1])
dofile(arg[2])
local names = {}
for name in string.gmatch(arg[3] or "", "%S+") do
    names[#names + 1] = name
end

local surface = LuaHost.start(400, 300)
local recorded = {moveTo = true, lineTo = true, fillCircle = true}

local function report()
    for _, call in ipairs(surface.calls) do
        if recorded[call[1]] then
            local w = transformCoord(commonGlobal.screen2World, call[2], call[3])
            io.write(string.format("CALL main %s %.17g %.17g\n", call[1], w.x, w.y))
        end
    end
    surface.calls = {}
    for _, name in ipairs(names) do
        local value = loadstring("return " .. name)()
        io.write(string.format("VALUE %s %.17g\n", name, value))
    end
    local box = commonGlobal.world
    io.write(string.format("BOX %.17g %.17g %.17g %.17g\n", box.xmin, box.ymin, box.xmax, box.ymax))
end

report()
if arg[8] then
    local control, x0, y0, x1, y1 = tonumber(arg[4]), tonumber(arg[5]), tonumber(arg[6]), tonumber(arg[7]),
        tonumber(arg[8])
    for i = 1, 10 do
        LuaHost.drag(control, x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10)
    end
    io.write("DRAG\n")
    report()
end
