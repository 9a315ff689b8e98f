/*
 * Keeps the output form names in one set, from which new HTML settings take their keys, so both
 * use the same spelling.
 */
#include "document/vxExportSettings.h"

std::set<std::u16string> HtmlOutputFormNames()
{
    static const std::set<std::u16string> names{u"MathML", u"Maple",  u"Mathematica", u"Derive",
                                                u"Mupad",  u"Maxima", u"TI-Nspire",   u"text"};
    return names;
}

vxHtmlSettings::vxHtmlSettings()
{
    for (const std::u16string& form : HtmlOutputFormNames())
        outputForms[form] = true;
}
