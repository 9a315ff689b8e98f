// SVG outlines read into a vertex storage, over the hardened XML layer.
#include "platform/SvgPathReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>

#include "xml/vxXMLParser.h"

namespace {

// Curves become this many line pieces each.
constexpr int kCurveSteps = 16;
// Files read by name larger than this are refused: the pictures are small.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// For exception messages only: each UTF-16 unit outside ASCII becomes one '?', so a surrogate pair
// shows as two.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (const char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// Numbers and separators of attribute texts, after the SVG grammar.
class Scanner {
public:
    // Only a reference is kept, so the text must outlive the scanner.
    explicit Scanner(const std::u16string& text) : text_(text) {}

    bool AtEnd()
    {
        SkipSpace();
        return pos_ >= text_.size();
    }
    char16_t Peek()
    {
        SkipSpace();
        return pos_ < text_.size() ? text_[pos_] : u'\0';
    }
    // Does no range check: callers first use Peek, which skips the spaces and shows that a
    // character is there.
    char16_t Take() { return text_[pos_++]; }
    // Moves past separators even when the answer is no, so a trailing comma in a list is accepted.
    // A sign or a point alone also answers yes, and Number then throws.
    bool StartsNumber()
    {
        SkipSeparators();
        if (pos_ >= text_.size())
            return false;
        const char16_t c = text_[pos_];
        return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+';
    }
    void SkipSeparators()
    {
        SkipSpace();
        // At most one comma is skipped, so in "1,,2" the second comma is left over and the list is
        // refused.
        if (pos_ < text_.size() && text_[pos_] == u',')
            ++pos_;
        SkipSpace();
    }
    // A finite number; throws on anything else.
    double Number()
    {
        // The number ends at the first character that cannot continue it, so "10-20" reads as 10
        // and -20, and "1.5.5" as 1.5 and .5.
        SkipSeparators();
        std::string token;
        const std::size_t start = pos_;
        if (pos_ < text_.size() && (text_[pos_] == u'-' || text_[pos_] == u'+'))
            token.push_back(static_cast<char>(text_[pos_++]));
        const std::size_t digitsStart = pos_;
        Digits(token);
        if (pos_ < text_.size() && text_[pos_] == u'.') {
            token.push_back('.');
            ++pos_;
            Digits(token);
        }
        // At least one digit is needed before or after the point: "5." and ".5" pass, while "-"
        // and "." do not. Past this check the token is never empty, which the look at token[0]
        // below needs.
        if (pos_ == digitsStart || (pos_ == digitsStart + 1 && text_[digitsStart] == u'.'))
            throw SvgException("Invalid number in \"" + Narrow(text_.substr(start, 20)) + "\"");
        if (pos_ < text_.size() && (text_[pos_] == u'e' || text_[pos_] == u'E')) {
            std::size_t q = pos_ + 1;
            if (q < text_.size() && (text_[q] == u'-' || text_[q] == u'+'))
                ++q;
            // The e belongs to the number only when digits follow it. In "2em" the number is 2 and
            // "em" stays unread.
            if (q < text_.size() && text_[q] >= u'0' && text_[q] <= u'9') {
                token.push_back('e');
                if (text_[pos_ + 1] == u'-')
                    token.push_back('-');
                pos_ = q;
                Digits(token);
            }
        }
        // std::from_chars takes a leading minus but no plus, so the plus is stepped over. Unlike
        // strtod it does not depend on the locale's decimal point.
        const char* first = token.data() + (token[0] == '+' ? 1 : 0);
        double value = 0;
        const auto [end, error] = std::from_chars(first, token.data() + token.size(), value);
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            throw SvgException("Number out of range: " + token);
        return value;
    }
    // An identifier (letters), for transform names.
    std::u16string Word()
    {
        SkipSeparators();
        std::u16string word;
        while (pos_ < text_.size() && ((text_[pos_] >= u'a' && text_[pos_] <= u'z') ||
                                       (text_[pos_] >= u'A' && text_[pos_] <= u'Z')))
            word.push_back(text_[pos_++]);
        return word;
    }

private:
    void SkipSpace()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == u' ' || text_[pos_] == u'\t' || text_[pos_] == u'\n' || text_[pos_] == u'\r'))
            ++pos_;
    }
    void Digits(std::string& token)
    {
        // Digits beyond a few hundred add nothing to a double's value but time.
        while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') {
            // Once the token has 400 characters, further digits after a point are read but not
            // stored. Without a point they would still raise the value, so the number is refused.
            if (token.size() < 400)
                token.push_back(static_cast<char>(text_[pos_]));
            else if (token.find('.') == std::string::npos)
                throw SvgException("Number out of range");
            ++pos_;
        }
    }

    // The position only moves forward; every method continues where the one before stopped.
    const std::u16string& text_;
    std::size_t pos_ = 0;
};

void Require(bool ok, const char* what)
{
    if (!ok)
        throw SvgException(what);
}

// The parse state behind the element handlers: the transform stack and the
// first error, thrown once the XML layer has finished.
struct ReaderState {
    SvgPathRenderer& renderer;
    std::u16string& title;
    // The first entry stands for the document outside any group and is never popped, so back() is
    // valid throughout.
    std::vector<SvgAffine> transforms{SvgAffine()};
    bool inTitle = false;

    SvgAffine Current(XmlAttributeMap& attributes) const
    {
        const auto found = attributes.find(u"transform");
        // The element's own transform applies to a point first and the enclosing groups'
        // afterwards. An element without the attribute takes over the enclosing transform as it
        // is.
        return found == attributes.end() ? transforms.back()
                                         : transforms.back().After(ParseSvgTransform(found->second));
    }
};

class ReaderHandler : public vxXMLHandler {
public:
    explicit ReaderHandler(ReaderState& state) : state_(state) {}

protected:
    ReaderState& state_;
};

class GroupHandler : public ReaderHandler {
public:
    using ReaderHandler::ReaderHandler;
    void StartElement(const std::u16string&, XmlAttributeMap& attributes) override
    {
        // Each entry already includes all outer groups, so a shape needs only the top one. The
        // push happens with or without a transform attribute, to match the pop at the end tag.
        state_.transforms.push_back(state_.Current(attributes));
    }
    void EndElement(const std::u16string&, std::u16string) override
    {
        if (state_.transforms.size() > 1)
            state_.transforms.pop_back();
    }
};

class TitleHandler : public ReaderHandler {
public:
    using ReaderHandler::ReaderHandler;
    void EndElement(const std::u16string&, std::u16string text) override
    {
        // The inner minimum keeps the unsigned subtraction from wrapping when the title is already
        // full. Several title elements are joined without a separator, up to the limit in UTF-16
        // units.
        const std::size_t room = SvgParser::kMaxTitle - std::min(SvgParser::kMaxTitle, state_.title.size());
        state_.title.append(text.substr(0, room));
    }
};

// Reads as many numbers as follow each other and then insists on the end of the text, so a stray
// character makes the whole list invalid.
std::vector<double> Numbers(const std::u16string& text)
{
    Scanner scan(text);
    std::vector<double> numbers;
    while (scan.StartsNumber())
        numbers.push_back(scan.Number());
    Require(scan.AtEnd(), "Invalid points list");
    return numbers;
}

// A missing or blank attribute counts as 0. Only the leading number is read: "12px" gives 12.
double NumberAttribute(XmlAttributeMap& attributes, const char16_t* name)
{
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return 0;
    Scanner scan(found->second);
    if (scan.AtEnd())
        return 0;
    return scan.Number();
}

// path, polyline, polygon, line and rect.
class ShapeHandler : public ReaderHandler {
public:
    using ReaderHandler::ReaderHandler;
    void StartElement(const std::u16string& name, XmlAttributeMap& attributes) override
    {
        SvgPathRenderer& r = state_.renderer;
        // Has to come before any vertex, because it records the index at which this shape's
        // vertices begin and the transform they get.
        r.BeginPath(state_.Current(attributes));
        if (name == u"path") {
            ParseSvgPathData(attributes.Get(u"d"), r);
        } else if (name == u"polyline" || name == u"polygon") {
            const std::vector<double> p = Numbers(attributes.Get(u"points"));
            // Takes the numbers in pairs, the first as the move. An odd last number has no partner
            // and is left out: five numbers give two points.
            for (std::size_t i = 0; i + 1 < p.size(); i += 2)
                i == 0 ? r.MoveTo(p[i], p[i + 1]) : r.LineTo(p[i], p[i + 1]);
            if (name == u"polygon" && p.size() >= 2)
                r.ClosePolygon();
        } else if (name == u"line") {
            r.MoveTo(NumberAttribute(attributes, u"x1"), NumberAttribute(attributes, u"y1"));
            r.LineTo(NumberAttribute(attributes, u"x2"), NumberAttribute(attributes, u"y2"));
        } else if (name == u"rect") {
            const double x = NumberAttribute(attributes, u"x"), y = NumberAttribute(attributes, u"y");
            const double w = NumberAttribute(attributes, u"width"), h = NumberAttribute(attributes, u"height");
            // A rectangle without area is not drawn.
            if (w > 0 && h > 0) {
                r.MoveTo(x, y);
                r.LineTo(x + w, y);
                r.LineTo(x + w, y + h);
                r.LineTo(x, y + h);
                r.ClosePolygon();
            }
        }
    }
};

// Adds a flattened curve from the current point through the control points.
void Curve(SvgPathRenderer& r, const double (&p)[8], int order)
{
    // Starts at 1 because the current point is in the storage already. In the last step t is
    // exactly 1 and s is 0, so the curve ends on its end point without rounding error. For a
    // quadratic curve (0,0), (10,20), (20,0), step 8 has t = 0.5 and gives (10,10).
    for (int i = 1; i <= kCurveSteps; ++i) {
        const double t = static_cast<double>(i) / kCurveSteps, s = 1 - t;
        double x, y;
        if (order == 3) {
            // Bernstein form of the cubic: p holds start, two control points and end as x, y
            // pairs. The quadratic form below has one control point, so its end sits in p[4] and
            // p[5].
            x = s * s * s * p[0] + 3 * s * s * t * p[2] + 3 * s * t * t * p[4] + t * t * t * p[6];
            y = s * s * s * p[1] + 3 * s * s * t * p[3] + 3 * s * t * t * p[5] + t * t * t * p[7];
        } else {
            x = s * s * p[0] + 2 * s * t * p[2] + t * t * p[4];
            y = s * s * p[1] + 2 * s * t * p[3] + t * t * p[5];
        }
        r.LineTo(x, y);
    }
}

}  // namespace

// The result applies f to a point first and this transform second. The order matters: a shift by
// 10 after a scale by 2 takes x = 1 to 12, the other way round to 22.
SvgAffine SvgAffine::After(const SvgAffine& f) const
{
    SvgAffine m;
    m.sx = sx * f.sx + shx * f.shy;
    m.shx = sx * f.shx + shx * f.sy;
    m.tx = sx * f.tx + shx * f.ty + tx;
    m.shy = shy * f.sx + sy * f.shy;
    m.sy = shy * f.shx + sy * f.sy;
    m.ty = shy * f.tx + sy * f.ty + ty;
    return m;
}

// ---- renderer ----

bool SvgPathRenderer::LastIsVertex() const
{
    // A closing mark counts as well; the answer is no only for an empty storage or directly after
    // a stop.
    return !vertices_.empty() && vertices_.back().command != kStop;
}

void SvgPathRenderer::BeginPath(const SvgAffine& transform)
{
    // The stop ends the path before, so that walking its vertices does not run into the new one.
    // The last path gets no stop and ends with the storage. The index below is taken after the
    // push and so points past the stop.
    if (LastIsVertex())
        vertices_.push_back(SvgVertex{0, 0, kStop});
    paths_.push_back(SvgPathAttributes{vertices_.size(), transform});
}

void SvgPathRenderer::MoveTo(double x, double y)
{
    vertices_.push_back(SvgVertex{x, y, kMoveTo});
}

void SvgPathRenderer::LineTo(double x, double y)
{
    // A line with no sub-path begun starts one.
    vertices_.push_back(SvgVertex{x, y, LastIsVertex() ? kLineTo : kMoveTo});
}

void SvgPathRenderer::ClosePolygon()
{
    // A mark is added only right after a move or line, so closing twice leaves one mark and
    // closing an empty path leaves none.
    if (LastIsVertex() && (vertices_.back().command == kMoveTo || vertices_.back().command == kLineTo))
        vertices_.push_back(SvgVertex{0, 0, kEndPolyClose});
}

// Handles each run of one move and its lines separately, by the sign of its area. It works on the
// stored coordinates, before the paths' transforms are applied.
void SvgPathRenderer::ArrangeOrientationsCounterClockwise()
{
    const auto isVertex = [this](std::size_t i) {
        return vertices_[i].command == kMoveTo || vertices_[i].command == kLineTo;
    };
    std::size_t start = 0;
    while (start < vertices_.size()) {
        if (!isVertex(start)) {
            ++start;
            continue;
        }
        std::size_t end = start + 1;
        while (end < vertices_.size() && vertices_[end].command == kLineTo)
            ++end;
        // Fewer than three points enclose no area and have no orientation.
        if (end - start > 2) {
            double area = 0;
            for (std::size_t i = start; i < end; ++i) {
                const SvgVertex& a = vertices_[i];
                // The last point pairs with the first, so an open run is measured as if it were
                // closed.
                const SvgVertex& b = vertices_[i + 1 < end ? i + 1 : start];
                // Sums twice the signed area. For (0,0), (0,1), (1,1), (1,0) the terms are 0, -1,
                // -1 and 0; the total of -2 means clockwise with y pointing up, and the run is
                // reversed.
                area += a.x * b.y - a.y * b.x;
            }
            if (area < 0) {
                // Only the coordinates change places. The commands stay, so the run still begins
                // with its move; its starting point becomes the former last one.
                for (std::size_t i = start, j = end - 1; i < j; ++i, --j) {
                    std::swap(vertices_[i].x, vertices_[j].x);
                    std::swap(vertices_[i].y, vertices_[j].y);
                }
            }
        }
        start = end;
    }
}

bool SvgPathRenderer::BoundingRect(double& x1, double& y1, double& x2, double& y2) const
{
    // Without any vertex the rectangle stays inverted, with x1 greater than x2, and the result is
    // false.
    x1 = y1 = 1;
    x2 = y2 = 0;
    bool first = true;
    for (std::size_t p = 0; p < paths_.size(); ++p) {
        for (std::size_t i = paths_[p].firstVertex; i < vertices_.size() && vertices_[i].command != kStop; ++i) {
            // Closing marks are stored with coordinates 0, 0, which would wrongly pull the origin
            // into the rectangle.
            if (vertices_[i].command != kMoveTo && vertices_[i].command != kLineTo)
                continue;
            double x = vertices_[i].x, y = vertices_[i].y;
            // The corners come from the transformed points. Transforming a finished box instead
            // could make it too large under a rotation.
            paths_[p].transform.Transform(x, y);
            if (first) {
                x1 = x2 = x;
                y1 = y2 = y;
                first = false;
            } else {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
        }
    }
    return !first;
}

// ---- attribute texts ----

SvgAffine ParseSvgTransform(const std::u16string& text)
{
    Scanner scan(text);
    SvgAffine total;
    while (!scan.AtEnd()) {
        const std::u16string name = scan.Word();
        Require(scan.Peek() == u'(', "Invalid transform");
        scan.Take();
        std::vector<double> a;
        // Stops after six numbers, the most a transform takes. A seventh is then found where the
        // bracket should be, and the text is refused.
        while (scan.StartsNumber() && a.size() < 6)
            a.push_back(scan.Number());
        Require(scan.Peek() == u')', "Invalid transform");
        scan.Take();
        SvgAffine m;
        const std::size_t n = a.size();
        if (name == u"matrix" && n == 6) {
            m = SvgAffine{a[0], a[1], a[2], a[3], a[4], a[5]};
        } else if (name == u"translate" && (n == 1 || n == 2)) {
            m.tx = a[0];
            m.ty = n == 2 ? a[1] : 0;
        } else if (name == u"scale" && (n == 1 || n == 2)) {
            m.sx = a[0];
            // A single factor scales both directions, whereas a single translate value above
            // leaves y unmoved.
            m.sy = n == 2 ? a[1] : a[0];
        } else if (name == u"rotate" && (n == 1 || n == 3)) {
            const double r = a[0] * std::numbers::pi / 180;
            SvgAffine turn{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            if (n == 3) {
                // Turning about a point means moving it to the origin, turning, and moving it
                // back. With rotate(90 10 0) the point (11,0) goes to (1,0), then (0,1), then
                // (10,1).
                const SvgAffine to{1, 0, 0, 1, a[1], a[2]}, back{1, 0, 0, 1, -a[1], -a[2]};
                turn = to.After(turn.After(back));
            }
            m = turn;
        } else if (name == u"skewX" && n == 1) {
            m.shx = std::tan(a[0] * std::numbers::pi / 180);
        } else if (name == u"skewY" && n == 1) {
            m.shy = std::tan(a[0] * std::numbers::pi / 180);
        } else {
            throw SvgException("Invalid transform: " + Narrow(name));
        }
        // Listed transforms apply right to left.
        total = total.After(m);
        // Allows a comma between two transforms.
        scan.SkipSeparators();
    }
    return total;
}

// Walks the text one segment at a time and keeps the current point in absolute coordinates,
// whichever form the commands use. Vertices go to the renderer as they are read, so those before
// an error are already stored when the exception leaves.
void ParseSvgPathData(const std::u16string& text, SvgPathRenderer& r)
{
    Scanner scan(text);
    double cx = 0, cy = 0;          // current point
    double sx = 0, sy = 0;          // start of the sub-path
    double lastCx = 0, lastCy = 0;  // last control point, for S and T
    char16_t previous = 0;
    char16_t command = 0;
    while (!scan.AtEnd()) {
        const char16_t c = scan.Peek();
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) {
            command = scan.Take();
        } else {
            // Numbers repeat the command; after a move they are lines.
            Require(command != 0 && command != u'z' && command != u'Z', "Invalid path data");
            if (command == u'M')
                command = u'L';
            else if (command == u'm')
                command = u'l';
        }
        const bool rel = command >= u'a';
        // Fixed before the segment changes the current point, so all coordinates of a relative
        // curve count from its start and not from each other. "m 1 1 2 2" moves to (1,1) and then
        // draws a line to (3,3).
        const double ox = rel ? cx : 0, oy = rel ? cy : 0;
        const char16_t upper = rel ? static_cast<char16_t>(command - (u'a' - u'A')) : command;
        switch (upper) {
        case u'M': {
            cx = ox + scan.Number();
            cy = oy + scan.Number();
            r.MoveTo(cx, cy);
            // Remembered because closing the sub-path returns here.
            sx = cx;
            sy = cy;
            break;
        }
        case u'L':
            cx = ox + scan.Number();
            cy = oy + scan.Number();
            r.LineTo(cx, cy);
            break;
        case u'H':
            cx = ox + scan.Number();
            r.LineTo(cx, cy);
            break;
        case u'V':
            cy = (rel ? cy : 0) + scan.Number();
            r.LineTo(cx, cy);
            break;
        case u'Z':
            r.ClosePolygon();
            // The current point goes back to the start of the sub-path, and a relative command
            // after the closing counts from there.
            cx = sx;
            cy = sy;
            break;
        case u'C':
        case u'S':
        case u'Q':
        case u'T': {
            // The first control point is given, or the last one mirrored
            // when the curve before was of the same kind.
            const bool cubic = upper == u'C' || upper == u'S';
            // Slots 0 and 1 hold the start, 2 and 3 the first control point. A cubic curve then
            // has its second control point in 4 and 5 and its end in 6 and 7; a quadratic one ends
            // in 4 and 5.
            double p[8] = {cx, cy, 0, 0, 0, 0, 0, 0};
            if (upper == u'C' || upper == u'Q') {
                p[2] = ox + scan.Number();
                p[3] = oy + scan.Number();
            } else {
                const bool smooth = cubic ? previous == u'C' || previous == u'S' : previous == u'Q' || previous == u'T';
                // Mirrors the last control point at the current point: with the control at (10,10)
                // and the current point at (10,0) the new one is (10,-10). After any other command
                // the control point is the current point itself.
                p[2] = smooth ? 2 * cx - lastCx : cx;
                p[3] = smooth ? 2 * cy - lastCy : cy;
            }
            const int last = cubic ? 6 : 4;
            for (int k = 4; k <= last; k += 2) {
                p[k] = ox + scan.Number();
                p[k + 1] = oy + scan.Number();
            }
            Curve(r, p, cubic ? 3 : 2);
            // The pair before the end is the control point nearest to it, for both kinds of curve.
            // T stores its mirrored point here too, so a chain of T commands goes on mirroring.
            lastCx = p[last - 2];
            lastCy = p[last - 1];
            cx = p[last];
            cy = p[last + 1];
            break;
        }
        default:
            throw SvgException("Invalid path command: " + Narrow(std::u16string(1, command)));
        }
        // Kept in upper case, so that an s after a C mirrors just as an S does. Every command sets
        // it, so a line between two curves ends the mirroring.
        previous = upper;
        scan.SkipSeparators();
    }
}

// ---- parser ----

void SvgParser::ParseBuffer(const void* bytes, std::size_t size)
{
    // The handlers hold a reference to this state. It is declared before the parser, so it is
    // destroyed after the parser and the handlers.
    ReaderState state{renderer_, title_};
    vxXMLParser xml;
    // One handler object serves all five shapes and tells them apart by element name; svg and g
    // share one in the same way.
    const auto shapes = std::make_shared<ShapeHandler>(state);
    const auto groups = std::make_shared<GroupHandler>(state);
    for (const char16_t* name : {u"path", u"polyline", u"polygon", u"line", u"rect"})
        xml.RegisterHandler(name, shapes);
    xml.RegisterHandler(u"svg", groups);
    xml.RegisterHandler(u"g", groups);
    xml.RegisterHandler(u"title", std::make_shared<TitleHandler>(state));
    // A handler's SvgException passes through the parse to the caller.
    if (!xml.ParseBuffer(bytes, size)) {
        const vxXMLParser::ParseError& error = xml.GetLastError();
        throw SvgException(Narrow(error.message) + " at line " + std::to_string(error.line) + "\n");
    }
}

void SvgParser::Parse(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw SvgException("Couldn't open file " + fileName);
    std::string bytes;
    char block[65536];
    // The last block is usually short, which makes read fail although bytes arrived, so the count
    // decides whether there is something to append. The next round then reads nothing and ends the
    // loop.
    while (file.read(block, sizeof block) || file.gcount() > 0) {
        bytes.append(block, static_cast<std::size_t>(file.gcount()));
        // Checked after each block, so a huge file is given up at most one block past the limit
        // and is not read in full first.
        if (bytes.size() > kMaxFileBytes)
            throw SvgException("File too large: " + fileName);
    }
    // The loop ends the same way at the end of the file and on a read error; only bad() tells them
    // apart. Without it, a file cut short by an error would be parsed as if complete.
    if (file.bad())
        throw SvgException("Couldn't open file " + fileName);
    ParseBuffer(bytes.data(), bytes.size());
}
