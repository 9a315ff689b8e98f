Panel@DynamicModule[ {
a=5, b=1, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y, JGOB2X, JGOB2Y, g, d},    JGOB0X =Dynamic@ a;
    JGOB0Y =Dynamic@ b;
    JGOB1X =Dynamic@ 1;
    JGOB1Y =Dynamic@ f[a];
    JGOB2X =Dynamic@ (a*Cos[b]);
    JGOB2Y =Dynamic@ (a*Sin[b]);
    g =Dynamic@ f[a];
    d =Dynamic@ (a+b);
Column@{
Row[{Text["a "],Slider[Dynamic[a],{0.0,10}]}],
Row[{Text["b "],InputField[Dynamic[b]]}]
,Row[{Text["a + b "],Dynamic[d]}]
,Dynamic@Show[Graphics[{
RGBColor[0/255,0/255,255/255],
Point[{JGOB0X , JGOB0Y}],
RGBColor[255/255,0/255,0/255],
Point[{JGOB1X , JGOB1Y}],
RGBColor[0/255,160/255,0/255],
Point[{JGOB2X , JGOB2Y}]
}]]}]