-- A Lua host for generated programs: a recording drawing surface and the
-- calls a host makes; the runtime makes the controls. Loaded after the
-- program and its runtime.

LuaHost = {}

-- A surface that records every call as {name, arguments...}.
function LuaHost.newSurface(width, height)
    local surface = {calls = {}, width = width, height = height}
    local function recorder(name)
        return function(self, ...)
            self.calls[#self.calls + 1] = {name, ...}
        end
    end
    for _, name in ipairs({"setColor", "setLineWidth", "setLineStyle", "beginPath", "moveTo", "lineTo",
                           "closePath", "stroke", "fill", "fillCircle", "strokeCircle", "drawText", "clear",
                           "drawLayer"}) do
        surface[name] = recorder(name)
    end
    function surface:newLayer()
        self.calls[#self.calls + 1] = {"newLayer"}
        return self
    end
    return surface
end

-- The surface and the runtime's start, which makes the controls and runs init.
function LuaHost.start(width, height)
    local surface = LuaHost.newSurface(width, height)
    commonStart(surface, width, height)
    return surface
end

-- The user drags control i (a handle) to the screen position (sx, sy).
function LuaHost.drag(i, sx, sy)
    local control = controlArray[i]
    control.onMove(control, sx, sy)
end

-- One animation step of control i (a slider).
function LuaHost.animate(i)
    controlArray[i].increment()
end
