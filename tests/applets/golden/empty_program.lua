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
FIXED_ASPECT_RATIO = 1
FIXED_BOUNDS = 0.0
BACKGROUND_COLOR = {255, 255, 255}
-- Internal inputs
  
-- Internal outputs
  
-- Declaration code
DELTA_MULTIPLIER = 1
function addControls()
    controlArray = {
    }
end
 
 
 
function updateInputs()
    if controlArray ~= nil then
    end
end
 
function updateOutputs()
    if controlArray ~= nil then
    end
end
 
function recalcGeometry()end
 
function computeGeometry( )
    recalcGeometry();
end
 
function setMinBounds(wrld)
end
 
function drawShapes(TranMat, InvTranMat, wrld, ctx)
end
  
function init()
    doFullUpdate(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, commonGlobal.world2Screen, commonGlobal.screen2World);
     
end
 
