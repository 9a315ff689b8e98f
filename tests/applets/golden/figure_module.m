Panel@DynamicModule[ {
a=0.7, t=0.4, w, JGOB0X, JGOB0Y, JGOB1X, JGOB1Y},    w =Dynamic@ (2*t);
    JGOB0X =Dynamic@ a;
    JGOB0Y =Dynamic@ (a*a);
    JGOB1X =Dynamic@ Cos[w];
    JGOB1Y =Dynamic@ Sin[w];
Column@{
Row[{Text["a "],Slider[Dynamic[a],{0.0,1}]}]
,Dynamic@Show[Graphics[{
RGBColor[0/255,0/255,255/255],
Point[{JGOB0X , JGOB0Y}],
RGBColor[255/255,0/255,0/255],
Point[{JGOB1X , JGOB1Y}]
}]]}]