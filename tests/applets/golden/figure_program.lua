sin = math.sin
cos = math.cos
tan = math.tan
asin = math.asin
acos = math.acos
atan = math.atan
sinh = math.sinh
cosh = math.cosh
tanh = math.tanh
log = math.log
log10 = math.log10
exp = math.exp
sqrt = math.sqrt
pow = math.pow
abs = math.abs
FIXED_ASPECT_RATIO = 0.0
FIXED_BOUNDS = 1
BACKGROUND_COLOR = {255, 255, 255}
-- Internal inputs
a = 0.7
t = 0.4
  
-- Internal outputs
JGOB0X = 0.7
JGOB0Y = 0.49
JGOB1X = 0.696706709347165
JGOB1Y = 0.717356090899523
  
-- Declaration code
-- Declare JGOB0
-- Declare JGOB1
DELTA_MULTIPLIER = 1
function addControls()
    controlArray = {
        {label = "a", value = 0.7, min = 0, max = 1, type = "slider", duration =4,style = 1,delta = 0.1
        ,increment = function()
            a = a + UIaIntervalDelta*DELTA_MULTIPLIER
            if a > rangeUIaMax-UIaIntervalDelta*DELTA_MULTIPLIER then
                a = rangeUIaMin
            end
            onAnimate()
        end
        }
,        {label = "t", value = 0.4, type = "textInput"}
    }
end
 
rangeUIaMin = 0.0
rangeUIaMax = 1
UIaIntervalDelta = (rangeUIaMax - rangeUIaMin) / 40
UIaIntervalDirection= 1
 
 
function updateInputs()
    if controlArray ~= nil then
        a = controlArray[1].objValue:getValue()
        t = tonumber(controlArray[2].objValue:getText())
    end
end
 
function updateOutputs()
    if controlArray ~= nil then
    end
end
 
function recalcGeometry()    local w
    w=(t*2.0)
    JGOB0X=a
    JGOB0Y=math.pow(a,2.0)
    JGOB1X=math.cos(w)
    JGOB1Y=math.sin(w)
end
 
function computeGeometry( )
    recalcGeometry();
    -- Compute JGOB0
    -- Compute JGOB1
end
 
function setMinBounds(wrld)
    wrld:extend(-1.000000, 4.000000)
    wrld:extend(3.000000, -2.000000)
end
 
function drawShapes(TranMat, InvTranMat, wrld, ctx)
    -- Draw JGOB0
    drawPoint(TranMat, ctx, JGOB0X, JGOB0Y, 1.000000, {0, 0, 255}, false)
    -- Draw JGOB1
    drawPoint(TranMat, ctx, JGOB1X, JGOB1Y, 1.000000, {255, 0, 0}, false)
end
  
function init()
    doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);
     
end
 
