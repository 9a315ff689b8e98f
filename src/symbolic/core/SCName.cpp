/*
 * Turns variable names into text for display, MathML, algebra systems and C-like languages, and
 * orders, copies, primes and differentiates them. SCName owns one polymorphic name and forwards to
 * it; input text passes through SplitSubscriptText, which decides between a plain and a
 * subscripted name. The AbstractName defaults build their output from GetText, so a kind overrides
 * only what differs. Derivative and indexed names hold SCName parts and join the syntax text of
 * those parts. Comparisons share one result code, 0 equal, 1 after, 2 before, so a nonzero result
 * from one field can be returned unchanged.
 */
#include "symbolic/core/SCName.h"

#include "symbolic/core/AlgebraSystemUnicodeConverter.h"
#include "symbolic/core/WideString.h"

#include <string>
#include <utility>

namespace {

// Compares by UTF-16 code unit, not by language or numeric value: "x10" against "x2" gives 2,
// because '1' sorts before '2'.
int CompareTexts(const std::u16string& a, const std::u16string& b) {
    const int c = a.compare(b);
    return c == 0 ? 0 : (c > 0 ? 1 : 2);
}

std::u16string MapleOf(std::u16string_view text) {
    return MapleUnicodeConverter().FromUnicode(text);
}

std::u16string MupadOf(std::u16string_view text) {
    return MupadUnicodeConverter().FromUnicode(text);
}

std::u16string DeriveOf(std::u16string_view text) {
    return DeriveUnicodeConverter().FromUnicode(text);
}

std::u16string MaximaOf(std::u16string_view text) {
    return MaximaUnicodeConverter().FromUnicode(text);
}

// Widening char by char is enough, since std::to_string of an integer yields only ASCII digits and
// a possible minus sign.
std::u16string DecimalText(std::int32_t value) {
    const std::string narrow = std::to_string(value);
    return std::u16string(narrow.begin(), narrow.end());
}

// A MuPAD entity "`&w;`" stripped to w, for use inside a longer identifier.
std::u16string StripMupadEntity(std::u16string text) {
    // The minimum length of 4 keeps the two-character opening and closing marks from overlapping.
    // For "`&alpha;`" (9 units) the result is the 5 units from position 2, "alpha".
    const bool entity = text.size() >= 4 && text.compare(0, 2, u"`&") == 0 &&
                        text.compare(text.size() - 2, 2, u";`") == 0;
    return entity ? text.substr(2, text.size() - 4) : text;
}

} // namespace

// --- SCName ---------------------------------------------------------------

SCName::SCName() : name_(std::make_unique<StringName>()) {}

// A null pointer becomes an empty StringName, which keeps the rule that name_ can be dereferenced
// without a check.
SCName::SCName(std::unique_ptr<AbstractName> name)
    : name_(name ? std::move(name) : std::make_unique<StringName>()) {}

// Clone is virtual, so the copy keeps the kind of the source. The source must still hold a name,
// so it can't be a moved-from SCName.
SCName::SCName(const SCName& other) : name_(other.name_->Clone()) {}

SCName::SCName(SCName&& other) noexcept = default;

SCName& SCName::operator=(const SCName& other) {
    if (this != &other) {
        // The clone is finished before the old name is released, so an exception during cloning
        // leaves this name unchanged.
        name_ = other.name_->Clone();
    }
    return *this;
}

SCName& SCName::operator=(SCName&& other) noexcept = default;

SCName::~SCName() = default;

SCName SCName::ConstructText(std::u16string_view text) {
    std::u16string name;
    std::u16string subscript;
    if (SplitSubscriptText(text, name, subscript)) {
        return ConstructSubscript(name, subscript);
    }
    return SCName(std::make_unique<StringName>(std::u16string(text)));
}

// Takes both parts as given, without the checks for empty parts that SplitSubscriptText applies.
SCName SCName::ConstructSubscript(std::u16string_view name, std::u16string_view subscript) {
    return SCName(std::make_unique<SubscriptName>(std::u16string(name), std::u16string(subscript)));
}

SCName SCName::ConstructFromAbstractName(std::unique_ptr<AbstractName> name) {
    return SCName(std::move(name));
}

std::u16string SCName::GetText() const {
    return name_->GetText();
}

std::u16string SCName::ToMathMLText() const {
    return name_->ToMathMLText();
}

SCName SCName::CreatePrimed() const {
    return SCName(name_->CreatePrimed());
}

int SCName::Compare(const SCName& other) const {
    return name_->Compare(*other.name_);
}

namespace {

// The subscript form of a character, or 0 where there is none.
char16_t SubscriptCharacter(char16_t c)
{
    // The ten subscript digits are consecutive code points, so '7' gives 0x2087. The other forms
    // are scattered and need the table.
    if (c >= u'0' && c <= u'9')
        return static_cast<char16_t>(0x2080 + (c - u'0'));
    // Both the ASCII hyphen and the minus sign 0x2212 map to the same subscript minus, so this
    // mapping can't be reversed.
    static constexpr std::pair<char16_t, char16_t> kForms[] = {
        {u'+', 0x208A}, {u'-', 0x208B}, {0x2212, 0x208B}, {u'=', 0x208C}, {u'(', 0x208D}, {u')', 0x208E},
        {u'a', 0x2090}, {u'e', 0x2091}, {u'o', 0x2092}, {u'x', 0x2093}, {u'h', 0x2095}, {u'k', 0x2096},
        {u'l', 0x2097}, {u'm', 0x2098}, {u'n', 0x2099}, {u'p', 0x209A}, {u's', 0x209B}, {u't', 0x209C},
        {u'i', 0x1D62}, {u'r', 0x1D63}, {u'u', 0x1D64}, {u'v', 0x1D65}, {u'j', 0x2C7C}, {0x03B2, 0x1D66},
        {0x03B3, 0x1D67}, {0x03C1, 0x1D68}, {0x03C6, 0x1D69}, {0x03C7, 0x1D6A},
    };
    for (const auto& [plain, sub] : kForms)
        if (plain == c)
            return sub;
    return 0;
}

}  // namespace

std::u16string NameDisplayText(std::u16string_view text)
{
    std::u16string name, subscript;
    if (!SplitSubscriptText(text, name, subscript))
        return std::u16string(text);
    std::u16string shown = name;
    for (const char16_t c : subscript) {
        const char16_t sub = SubscriptCharacter(c);
        // One character without a subscript form gives back the whole original text rather than a
        // half-converted one: "x_1b" stays "x_1b", because 'b' isn't in the table.
        if (sub == 0)
            return std::u16string(text);
        shown += sub;
    }
    return shown;
}

// The bracket form is tried first, so "a_b[1]" gives "a_b" and "1" instead of being cut at the
// underscore. The name output is written before the subscript is cut out, so text must not be a
// view into the string passed as name.
bool SplitSubscriptText(std::u16string_view text, std::u16string& name, std::u16string& subscript) {
    const std::size_t open = text.find(u'[');
    const std::size_t close = text.find(u']');
    // x[sub]: "[" not first, "]" at least two places after it.
    if (open != std::u16string_view::npos && open > 0 && close != std::u16string_view::npos &&
        close >= open + 2) {
        name = std::u16string(text.substr(0, open));
        // For "x[12]" open is 1 and close is 4, so 2 units are taken from position 2. The test
        // close >= open + 2 keeps this length at 1 or more.
        subscript = std::u16string(text.substr(open + 1, close - open - 1));
        return true;
    }
    // x_sub: the own syntax of a subscripted name.
    const std::size_t underscore = text.find(u'_');
    // The cut is at the first underscore, so "x_1_2" gives "x" and "1_2".
    if (underscore != std::u16string_view::npos && underscore > 0 && underscore + 1 < text.size()) {
        name = std::u16string(text.substr(0, underscore));
        subscript = std::u16string(text.substr(underscore + 1));
        return true;
    }
    return false;
}

// --- AbstractName defaults ------------------------------------------------

std::u16string AbstractName::ToMapleText(bool) const {
    return MapleOf(GetText());
}

std::u16string AbstractName::ToMathematicaText(bool) const {
    return GetText();
}

std::u16string AbstractName::ToMuPADText(bool) const {
    return MupadOf(GetText());
}

std::u16string AbstractName::ToDeriveText(bool) const {
    return DeriveOf(GetText());
}

std::u16string AbstractName::ToMaximaText(bool) const {
    return MaximaOf(GetText());
}

std::u16string AbstractName::ToNspireText(bool) const {
    return GetText();
}

// The call is virtual, so a kind that overrides ToMapleText changes this text too. False selects
// the flat form, as brackets would not be part of an identifier.
std::u16string AbstractName::ToJavaText() const {
    return ToMapleText(false);
}

std::u16string AbstractName::ToCText() const {
    return ToMapleText(false);
}

std::u16string AbstractName::ToSyntaxText() const {
    return GetText();
}

// Names come from users and files: escaped, so that any name gives
// well-formed XML.
std::u16string AbstractName::ToMathMLText() const {
    return EscapeXmlText(GetText());
}

bool AbstractName::SplitSubscript(std::u16string&, std::u16string&) const {
    return false;
}

// The result is a plain name whatever the kind was: priming the derivative D_f_x gives a
// StringName "D_f_x'" that no longer knows its function and variable.
std::unique_ptr<AbstractName> AbstractName::CreatePrimed() const {
    return std::make_unique<StringName>(GetText() + u"'");
}

// Kinds are ordered before any field is looked at, so a StringName "x_1" and a SubscriptName of
// "x" and "1" are unequal although their syntax text is the same. The check also makes the
// static_cast in each CompareSameKind valid; those methods must not be reached with another kind.
int AbstractName::Compare(const AbstractName& other) const {
    const std::int32_t kind = GetKind();
    const std::int32_t otherKind = other.GetKind();
    if (kind != otherKind) {
        return kind > otherKind ? 1 : 2;
    }
    return CompareSameKind(other);
}

bool AbstractName::RenameVariable(const SCName&, const SCName&) {
    return false;
}

// SecondDerivativeName keeps this default, so a third derivative wraps the second: D2_f_x_y by z
// reads "D_D2_f_x_y_z".
std::unique_ptr<AbstractName> AbstractName::CreateDerivativeName(const SCName& variable) const {
    return std::make_unique<DerivativeName>(SCName(Clone()), variable);
}

// --- StringName -----------------------------------------------------------

std::unique_ptr<AbstractName> StringName::Clone() const {
    return std::make_unique<StringName>(*this);
}

int StringName::CompareSameKind(const AbstractName& other) const {
    return CompareTexts(name_, static_cast<const StringName&>(other).name_);
}

// --- SubscriptName --------------------------------------------------------

std::u16string SubscriptName::GetText() const {
    return GetName() + u"[" + subscript_ + u"]";
}

// Only the base name goes through the converter; the subscript is appended as stored. The other
// algebra system texts below treat the subscript the same way.
std::u16string SubscriptName::ToMapleText(bool indexed) const {
    const std::u16string base = MapleOf(GetName());
    return indexed ? base + u"[" + subscript_ + u"]" : base + u"_" + subscript_;
}

std::u16string SubscriptName::ToMathematicaText(bool indexed) const {
    if (indexed) {
        return u"Subscript[" + GetName() + u"," + subscript_ + u"]";
    }
    // The flat form runs the name through the Maple converter, while the indexed form above keeps
    // it as stored. The "$$" stands where other systems use "_".
    return MapleOf(GetName()) + u"$$" + subscript_;
}

std::u16string SubscriptName::ToMuPADText(bool indexed) const {
    const std::u16string base = MupadOf(GetName());
    if (indexed) {
        return base + u"[" + subscript_ + u"]";
    }
    // The entity quoting has to go before the suffix is added, since the backquotes would
    // otherwise end in the middle of the identifier: "`&alpha;`" with subscript 1 gives "alpha_1".
    // The indexed form can keep the quoted entity, as the bracket follows it.
    return StripMupadEntity(base) + u"_" + subscript_;
}

std::u16string SubscriptName::ToDeriveText(bool indexed) const {
    const std::u16string base = DeriveOf(GetName());
    return indexed ? base + u" SUB " + subscript_ : base + u"_" + subscript_;
}

std::u16string SubscriptName::ToMaximaText(bool indexed) const {
    const std::u16string base = MaximaOf(GetName());
    return indexed ? base + u"[" + subscript_ + u"]" : base + u"_" + subscript_;
}

std::u16string SubscriptName::ToNspireText(bool indexed) const {
    if (indexed) {
        return GetName() + u"[" + subscript_ + u"]";
    }
    return MapleOf(GetName()) + u"__" + subscript_;
}

std::u16string SubscriptName::ToJavaText() const {
    return ToMapleText(false);
}

std::u16string SubscriptName::ToCText() const {
    return ToMapleText(false);
}

// Uses the underscore form that SplitSubscriptText reads: "x" with "1_2" gives "x_1_2", which
// splits back into the same parts.
std::u16string SubscriptName::ToSyntaxText() const {
    return GetName() + u"_" + subscript_;
}

std::u16string SubscriptName::ToMathMLText() const {
    // The parts are escaped one by one, because escaping the finished string would also escape the
    // markup around them.
    return u"<msub><mi>" + EscapeXmlText(GetName()) + u"</mi><mi>" + EscapeXmlText(subscript_) + u"</mi></msub>";
}

bool SubscriptName::SplitSubscript(std::u16string& name, std::u16string& subscript) const {
    name = GetName();
    subscript = subscript_;
    return true;
}

// The prime goes on the base name, so x[1] becomes x'[1] and remains a subscripted name.
std::unique_ptr<AbstractName> SubscriptName::CreatePrimed() const {
    return std::make_unique<SubscriptName>(GetName() + u"'", subscript_);
}

std::unique_ptr<AbstractName> SubscriptName::Clone() const {
    return std::make_unique<SubscriptName>(*this);
}

int SubscriptName::CompareSameKind(const AbstractName& other) const {
    const auto& o = static_cast<const SubscriptName&>(other);
    const int byName = CompareTexts(GetName(), o.GetName());
    // Subscripts compare as text, so x[10] comes before x[2]. IndexedName compares its numbers
    // instead.
    return byName != 0 ? byName : CompareTexts(subscript_, o.subscript_);
}

// --- DerivativeName -------------------------------------------------------

std::u16string DerivativeName::GetText() const {
    // The syntax text of the parts keeps a subscripted part in underscore form: f by x[1] gives
    // "D_f_x_1".
    return u"D_" + function_->ToSyntaxText() + u"_" + variable_->ToSyntaxText();
}

std::unique_ptr<AbstractName> DerivativeName::Clone() const {
    return std::make_unique<DerivativeName>(*this);
}

// Each part is compared as a whole, and the parts of a nested name are not searched. Equality
// includes the kind, so renaming the plain name x leaves a part x[1] alone.
bool DerivativeName::RenameVariable(const SCName& oldName, const SCName& newName) {
    bool renamed = false;
    // There is no early exit, because both parts may equal oldName.
    for (SCName* part : {&function_, &variable_}) {
        if (part->Equals(oldName)) {
            *part = newName;
            renamed = true;
        }
    }
    return renamed;
}

std::unique_ptr<AbstractName> DerivativeName::CreateDerivativeName(const SCName& variable) const {
    // The new variable goes last and the pair is not sorted, so differentiating by x then y gives
    // a name unequal to that for y then x.
    return std::make_unique<SecondDerivativeName>(function_, variable_, variable);
}

int DerivativeName::CompareSameKind(const AbstractName& other) const {
    const auto& o = static_cast<const DerivativeName&>(other);
    const int byFunction = function_.Compare(o.function_);
    return byFunction != 0 ? byFunction : variable_.Compare(o.variable_);
}

// --- SecondDerivativeName -------------------------------------------------

std::u16string SecondDerivativeName::GetText() const {
    return u"D2_" + function_->ToSyntaxText() + u"_" + first_->ToSyntaxText() + u"_" +
           second_->ToSyntaxText();
}

std::unique_ptr<AbstractName> SecondDerivativeName::Clone() const {
    return std::make_unique<SecondDerivativeName>(*this);
}

bool SecondDerivativeName::RenameVariable(const SCName& oldName, const SCName& newName) {
    bool renamed = false;
    for (SCName* part : {&function_, &first_, &second_}) {
        if (part->Equals(oldName)) {
            *part = newName;
            renamed = true;
        }
    }
    return renamed;
}

int SecondDerivativeName::CompareSameKind(const AbstractName& other) const {
    const auto& o = static_cast<const SecondDerivativeName&>(other);
    int c = function_.Compare(o.function_);
    if (c == 0) {
        c = first_.Compare(o.first_);
    }
    return c != 0 ? c : second_.Compare(o.second_);
}

// --- IndexedName ----------------------------------------------------------

std::u16string IndexedName::GetText() const {
    return name_->ToSyntaxText() + u"_" + DecimalText(index_);
}

std::unique_ptr<AbstractName> IndexedName::Clone() const {
    return std::make_unique<IndexedName>(*this);
}

int IndexedName::CompareSameKind(const AbstractName& other) const {
    const auto& o = static_cast<const IndexedName&>(other);
    const int byName = name_.Compare(o.name_);
    if (byName != 0) {
        return byName;
    }
    // Compared as numbers, so member 10 comes after member 2. Subtraction is avoided, as it could
    // overflow for indexes of opposite sign.
    return index_ == o.index_ ? 0 : (index_ > o.index_ ? 1 : 2);
}
