-- A Lua host for generated programs: a recording drawing surface, controls
-- made from controlArray (objValue with getText/getValue/setText, setPos,
-- x, y, onMove, increment) and the calls a host makes. Loaded after the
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

-- Controls from the entries of controlArray, each keeping its text.
function LuaHost.makeControls()
    for _, entry in ipairs(controlArray or {}) do
        local text = tostring(entry.value or "")
        entry.objValue = {
            getText = function(self) return text end,
            getValue = function(self) return tonumber(text) end,
            setText = function(self, t) text = tostring(t) end,
        }
        function entry:setPos(sx, sy)
            self.sx, self.sy = sx, sy
        end
    end
end

-- addControls, the controls, the surface, init.
function LuaHost.start(width, height)
    local surface = LuaHost.newSurface(width, height)
    if addControls then
        addControls()
    end
    LuaHost.makeControls()
    commonAttach(surface, width, height)
    init()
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
