#pragma once

// The view class of the figure document templates.

class wxClassInfo;

wxClassInfo* FigureViewClass();
