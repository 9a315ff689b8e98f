Panel@DynamicModule[ {
UIvecu_v={1,-2}
,T=0.0, a=3, t=1.5707963267949, u=1, v=-2, x=0.0, u$$0=3, v$$0=0.0, theta$$0=3.14159265358979, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, JGOB2X, JGOB2Y, JGOB2R, JGOB3X, JGOB3Y, JGOB4X, JGOB4Y, JGOB5X, JGOB5Y, JGOB7T0, JGOB7T1, JGOB8X, JGOB8Y, d$$OUT1, P$$Y_OUT0, P$$X_OUT0},    JGOB0X =Dynamic@ (u$$0+(a*Cos[theta$$0]));
    JGOB0Y =Dynamic@ (v$$0+(a*Sin[theta$$0]));
    JGOB1X =Dynamic@ u$$0;
    JGOB1Y =Dynamic@ v$$0;
    JGOB2X =Dynamic@ (u$$0+(a*Cos[theta$$0]));
    JGOB2Y =Dynamic@ (v$$0+(a*Sin[theta$$0]));
    JGOB2R =Dynamic@ a;
    JGOB3X =Dynamic@ ((a*Cos[t])+u$$0+(a*Cos[theta$$0]));
    JGOB3Y =Dynamic@ ((a*Sin[t])+v$$0+(a*Sin[theta$$0]));
    JGOB4X =Dynamic@ u;
    JGOB4Y =Dynamic@ v;
    JGOB5X =Dynamic@ x;
    JGOB5Y =Dynamic@ ((x)^(2)*0.125);
    JGOB7T0 =Dynamic@ (ArcTan[((u$$0+((u$$0*(-1))+(a*Cos[theta$$0]*(-1))))*a),((v$$0+((v$$0*(-1))+(a*Sin[theta$$0]*(-1))))*a)]+(Pi*2));
    JGOB7T1 =Dynamic@ (t+(Pi*2));
    JGOB8X =Dynamic@ ((a*Cos[T])+u$$0+(a*Cos[theta$$0]));
    JGOB8Y =Dynamic@ ((a*Sin[T])+v$$0+(a*Sin[theta$$0]));
    d$$OUT1 =Dynamic@ Abs[a];
    P$$Y_OUT0 =Dynamic@ (v$$0+(Sin[t]*a)+(Sin[theta$$0]*a));
    P$$X_OUT0 =Dynamic@ (u$$0+(Cos[t]*a)+(Cos[theta$$0]*a));
u=Dynamic@First[UIvecu_v];
v=Dynamic@First[Rest[UIvecu_v]];
Column@{
Row[{Text["a "],Slider[Dynamic[a],{0.0,4.5}]}]
,Row[{Text["|AP| = "],Dynamic[d$$OUT1]}]
,Dynamic@Show[Graphics[{
RGBColor[0/255,0/255,255/255],
Text["A" , {JGOB0X,JGOB0Y},{1,1}],
RGBColor[0/255,0/255,255/255],
Text["B" , {JGOB1X,JGOB1Y},{1,1}],
RGBColor[0/255,0/255,0/255],
Circle[{JGOB2X,JGOB2Y},JGOB2R],
RGBColor[0/255,0/255,255/255],
Text["C" , {JGOB3X,JGOB3Y},{1,1}],
RGBColor[0/255,0/255,255/255],
Text["D" , {JGOB4X,JGOB4Y},{1,1}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB5X , JGOB5Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB8X , JGOB8Y}],
RGBColor[0/255,0/255,0/255],
Polygon[{{JGOB0X,JGOB0Y},{JGOB1X,JGOB1Y},{JGOB4X,JGOB4Y}}],
Locator[Dynamic[UIvecu_v]]
}]]}]