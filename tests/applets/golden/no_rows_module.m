Panel@DynamicModule[ {
UIveca_b={5,1}
},a=Dynamic@First[UIveca_b];
b=Dynamic@First[Rest[UIveca_b]];
Column@{
Dynamic@Show[Graphics[{
Locator[Dynamic[UIveca_b]]
}]]}]