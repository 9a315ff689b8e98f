Panel@DynamicModule[ {
UIveca_b={0.5,-0.5}
,T=0.0, a=0.5, ax=-1, ay=-0.5, b=-0.5, bx=2, by=1.5, cx=1, cy=0.5, r=2, s1=0.7, s2=0.9, s3=0.5, s4=0.3, s5=1, t=0.0, u=0.0, x=0.0, JGOB0X, JGOB0Y, JGOB0R, JGOB1X, JGOB1Y, JGOB2A, JGOB2B, JGOB2C, JGOB2D, JGOB2E, JGOB2F, JGOB3X, JGOB3Y, JGOB4X, JGOB4Y, JGOB5X, JGOB5Y, JGOB6X, JGOB6Y, JGOB8X, JGOB8Y, JGOB9X, JGOB9Y, JGOB10X, JGOB10Y, JGOB12X, JGOB12Y, JGOB13X, JGOB13Y, JGOB15X, JGOB15Y, JGOB16X, JGOB16Y, JGOB17X, JGOB17Y, JGOB18X, JGOB18Y, JGOB19T0, JGOB19T1, JGOB20X, JGOB20Y, JGOB21X, JGOB21Y, JGOB23A, JGOB23B, JGOB23C, JGOB26X, JGOB26Y, JGOB27X, JGOB27Y, JGOB28X, JGOB28Y, JGOB29X, JGOB29Y, JGOB31T0, JGOB31T1, JGOB32X, JGOB32Y, JGOB33X, JGOB33Y},    JGOB0X =Dynamic@ cx;
    JGOB0Y =Dynamic@ cy;
    JGOB0R =Dynamic@ r;
    JGOB1X =Dynamic@ (cx+(r*Cos[s1]));
    JGOB1Y =Dynamic@ (cy+(r*Sin[s1]));
    JGOB2A =Dynamic@ 0.161659992886584;
    JGOB2B =Dynamic@ 0.393895562668972;
    JGOB2C =Dynamic@ (-0.119559348483254);
    JGOB2D =Dynamic@ ((((cx*(-0.307020331334295))+(cy*(-0.129806114102883)))*0.307020331334295)+(((cx*0.259612228205767)+(cy*(-0.61404066266859)))*(-0.259612228205767)));
    JGOB2E =Dynamic@ ((((cx*(-0.307020331334295))+(cy*(-0.129806114102883)))*0.129806114102883)+(((cx*0.259612228205767)+(cy*(-0.61404066266859)))*0.61404066266859));
    JGOB2F =Dynamic@ ((-1)+(((cx*(-0.307020331334295))+(cy*(-0.129806114102883))))^(2)+(((cx*0.259612228205767)+(cy*(-0.61404066266859))))^(2));
    JGOB3X =Dynamic@ (cx+(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2)*Cos[s2]*((cx+2.76318298200866)+(cx*(-1)))*(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2))^((-1)))+(((1.5*1.5))^(1/2)*Sin[s2]*((cy+1.16825502692595)+(cy*(-1)))*(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2))^((-1))*(-1)));
    JGOB3Y =Dynamic@ (cy+(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2)*Cos[s2]*((cy+1.16825502692595)+(cy*(-1)))*(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2))^((-1)))+(((1.5*1.5))^(1/2)*Sin[s2]*((cx+2.76318298200866)+(cx*(-1)))*(((((cx+((cx*(-1))+(-2.76318298200866)))*(cx+((cx*(-1))+(-2.76318298200866))))+((cy+((cy*(-1))+(-1.16825502692595)))*(cy+((cy*(-1))+(-1.16825502692595))))))^(1/2))^((-1))));
    JGOB4X =Dynamic@ (-3.5);
    JGOB4Y =Dynamic@ (-4);
    JGOB5X =Dynamic@ 5;
    JGOB5Y =Dynamic@ 4.5;
    JGOB6X =Dynamic@ x;
    JGOB6Y =Dynamic@ ((0.5*x*x)+(-1));
    JGOB8X =Dynamic@ s3;
    JGOB8Y =Dynamic@ ((0.5*s3*s3)+(-1));
    JGOB9X =Dynamic@ ax;
    JGOB9Y =Dynamic@ ay;
    JGOB10X =Dynamic@ bx;
    JGOB10Y =Dynamic@ by;
    JGOB12X =Dynamic@ (ax+(s4*(bx+(ax*(-1)))));
    JGOB12Y =Dynamic@ (ay+(s4*(by+(ay*(-1)))));
    JGOB13X =Dynamic@ ((2*Cos[u])+(0.3*Cos[(3*u)]));
    JGOB13Y =Dynamic@ (1.2*Sin[u]);
    JGOB15X =Dynamic@ ((2*Cos[s5])+(0.3*Cos[(3*s5)]));
    JGOB15Y =Dynamic@ (1.2*Sin[s5]);
    JGOB16X =Dynamic@ a;
    JGOB16Y =Dynamic@ b;
    JGOB17X =Dynamic@ (-2);
    JGOB17Y =Dynamic@ (-2);
    JGOB18X =Dynamic@ 2;
    JGOB18Y =Dynamic@ 1.5;
    JGOB19T0 =Dynamic@ 0.3;
    JGOB19T1 =Dynamic@ 2.2;
    JGOB20X =Dynamic@ ((((((cx+((cx*(-1))+(r*(-1))))*(cx+((cx*(-1))+(r*(-1)))))+((cy+(cy*(-1)))*(cy+(cy*(-1))))))^(1/2)*Cos[T])+cx);
    JGOB20Y =Dynamic@ ((((((cx+((cx*(-1))+(r*(-1))))*(cx+((cx*(-1))+(r*(-1)))))+((cy+(cy*(-1)))*(cy+(cy*(-1))))))^(1/2)*Sin[T])+cy);
    JGOB21X =Dynamic@ (cx+(r*Cos[t]));
    JGOB21Y =Dynamic@ (cy+(r*Sin[t]));
    JGOB23A =Dynamic@ 1;
    JGOB23B =Dynamic@ (-1);
    JGOB23C =Dynamic@ ((-3)+(cx*(-1)));
    JGOB26X =Dynamic@ (cx+(-2));
    JGOB26Y =Dynamic@ (-2);
    JGOB27X =Dynamic@ (cx+(-1));
    JGOB27Y =Dynamic@ (-2);
    JGOB28X =Dynamic@ (cx+(-1));
    JGOB28Y =Dynamic@ (-1);
    JGOB29X =Dynamic@ (cx+(-2));
    JGOB29Y =Dynamic@ (-1);
    JGOB31T0 =Dynamic@ (-1.2);
    JGOB31T1 =Dynamic@ (-0.2);
    JGOB32X =Dynamic@ ((((((cx+((cx*(-1))+(r*(-1))))*(cx+((cx*(-1))+(r*(-1)))))+((cy+(cy*(-1)))*(cy+(cy*(-1))))))^(1/2)*Cos[T])+cx);
    JGOB32Y =Dynamic@ ((((((cx+((cx*(-1))+(r*(-1))))*(cx+((cx*(-1))+(r*(-1)))))+((cy+(cy*(-1)))*(cy+(cy*(-1))))))^(1/2)*Sin[T])+cy);
    JGOB33X =Dynamic@ cx;
    JGOB33Y =Dynamic@ cy;
a=Dynamic@First[UIveca_b];
b=Dynamic@First[Rest[UIveca_b]];
Column@{
Dynamic@Show[Graphics[{
RGBColor[0/255,160/255,0/255],
Circle[{JGOB0X,JGOB0Y},JGOB0R],
RGBColor[0/255,0/255,255/255],
Point[{JGOB1X , JGOB1Y}],
RGBColor[0/255,0/255,255/255],
Point[{JGOB3X , JGOB3Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB4X , JGOB4Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB5X , JGOB5Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB6X , JGOB6Y}],
RGBColor[0/255,0/255,255/255],
Point[{JGOB8X , JGOB8Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB9X , JGOB9Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB10X , JGOB10Y}],
RGBColor[0/255,160/255,0/255],
Line[{{JGOB9X , JGOB9Y},{JGOB10X , JGOB10Y }}],
RGBColor[0/255,0/255,255/255],
Point[{JGOB12X , JGOB12Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB13X , JGOB13Y}],
RGBColor[0/255,0/255,255/255],
Point[{JGOB15X , JGOB15Y}],
RGBColor[0/255,0/255,255/255],
Point[{JGOB16X , JGOB16Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB17X , JGOB17Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB18X , JGOB18Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB20X , JGOB20Y}],
RGBColor[255/255,0/255,0/255],
Point[{JGOB21X , JGOB21Y}],
RGBColor[0/255,0/255,200/255],
Red,
RGBColor[0/255,0/255,0/255],
Point[{JGOB26X , JGOB26Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB27X , JGOB27Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB28X , JGOB28Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB29X , JGOB29Y}],
RGBColor[0/255,0/255,0/255],
Polygon[{{JGOB26X,JGOB26Y},{JGOB27X,JGOB27Y},{JGOB28X,JGOB28Y},{JGOB29X,JGOB29Y}}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB32X , JGOB32Y}],
RGBColor[0/255,0/255,0/255],
Point[{JGOB33X , JGOB33Y}],
Locator[Dynamic[UIveca_b]]
}]]}]