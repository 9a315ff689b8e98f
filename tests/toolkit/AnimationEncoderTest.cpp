// The animation encoders, read back by outside tools: ImageMagick for
// frames, sizes, delays and pixels, ffprobe for the frame count, and the
// raw bytes for the loop extension.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <memory>
#include <map>
#include <random>
#include <set>

#include <wx/image.h>
#include <wx/log.h>

#include "toolkit/AnimationEncoder.h"
#include "toolkit/OctreeQuantizer.h"
#include "toolkit/ToolkitTestSupport.h"

namespace {

// A plain octree kept with a linked reduction list that nodes walk along,
// as the reduction order is defined; the quantizer must give the same
// palette and indices.
class ReferenceOctree {
public:
    // Level 7 is the top bit of a channel. The root enters the list here because Insert moves it
    // on its first step, and MoveForward needs to find it there.
    explicit ReferenceOctree(int maxLeaves) : m_maxLeaves(maxLeaves), m_rootOwner(Make(7)), m_root(m_rootOwner.get())
    {
        m_list.push_back(m_root);
    }

    // One pixel walks down to a leaf, counted in each node it passes, and then leaves are merged
    // until the limit holds again. Merging happens between pixels, so the order of insertion
    // shapes the tree: a comparison is only fair with the same pixels in the same order.
    void Insert(const QuantizerColour& c)
    {
        Node* n = m_root;
        for (;;) {
            ++n->count;
            // The leaf test comes before MoveForward because leaves are not in the list. A merged
            // node is a leaf too, so later colours of its cell stop here and add to its sums.
            if (n->leaf) {
                n->sums[0] += c.red;
                n->sums[1] += c.green;
                n->sums[2] += c.blue;
                break;
            }
            // The count has just grown, so the node's place among nodes of its level may have
            // changed.
            MoveForward(n);
            const int child = Child(n->level, c);
            if (!n->children[child]) {
                // A new inner node enters the list with count 0; the next turn of the loop counts
                // this pixel and moves it again. A new leaf raises m_leaves instead, by way of
                // Make.
                n->children[child] = Make(n->level - 1);
                if (!n->children[child]->leaf)
                    MoveForward(n->children[child].get(), true);
            }
            n = n->children[child].get();
        }
        // A loop rather than a single step: merging a node with one child removes one leaf and
        // adds one, which leaves the total unchanged. Merging eight children takes 255 leaves to
        // 248.
        while (m_leaves > m_maxLeaves) {
            // The front has the lowest level of all listed nodes, so its children must be leaves:
            // an inner child would have a lower level and stand before it. Hence the children have
            // complete sums and no list entry is left dangling when they are freed.
            Node* first = m_list.front();
            m_list.pop_front();
            first->count = 0;
            for (auto& child : first->children)
                if (child) {
                    first->count += child->count;
                    for (int k = 0; k < 3; ++k)
                        first->sums[k] += child->sums[k];
                    child.reset();
                    --m_leaves;
                }
            first->leaf = true;
            ++m_leaves;
        }
    }

    // Appends to what the palette already holds and stores each leaf's index. With black and white
    // in front, the first leaf gets index 2.
    void Palette(std::vector<QuantizerColour>& palette) { Number(m_root, palette); }
    // Valid only after Palette has numbered the leaves, and only for colours that were inserted:
    // for others the walk can meet a null child.
    int IndexOf(const QuantizerColour& c) const
    {
        const Node* n = m_root;
        while (!n->leaf)
            n = n->children[Child(n->level, c)].get();
        return n->index;
    }

private:
    // Inner nodes use count for their place in the list, leaves use it as the divisor of the mean.
    // The sums stay zero until a node is a leaf.
    struct Node {
        bool leaf = false;
        int level = 0;
        std::array<std::unique_ptr<Node>, 8> children;
        std::uint64_t count = 0;
        std::array<std::uint64_t, 3> sums{};
        int index = 0;
    };
    static int Child(int level, const QuantizerColour& c)
    {
        // Red weighs 4, green 2 and blue 1. At level 7, (200,100,50) gives 4, since only 200 has
        // bit 7 set; (90,90,90) gives 0 there and 7 at level 6. Level 0 is a leaf and is not
        // asked, so colours that differ only in the lowest bits share one.
        return ((c.red >> level) & 1) * 4 + ((c.green >> level) & 1) * 2 + ((c.blue >> level) & 1);
    }
    static bool Greater(const Node* a, const Node* b)
    {
        // Level outranks count, so deep nodes are merged before shallow ones, and among equals in
        // depth the one with fewest pixels goes first.
        return a->level != b->level ? a->level > b->level : a->count > b->count;
    }
    std::unique_ptr<Node> Make(int level)
    {
        auto node = std::make_unique<Node>();
        node->level = level;
        // Seven steps down from the root end here, one for each of bits 7 to 1.
        node->leaf = level == 0;
        if (node->leaf)
            ++m_leaves;
        return node;
    }
    // From its place (or from the front when new), past every node that is
    // not greater than it.
    void MoveForward(Node* n, bool fresh = false)
    {
        // The search starts at the node's old place, not at the front, so a node never moves back.
        // Nodes that tie are passed, which puts the latest one moved behind its equals; this
        // decides which of them is merged first.
        auto at = m_list.begin();
        if (!fresh) {
            // An existing node must be in the list: erasing the end iterator is undefined.
            at = std::find(m_list.begin(), m_list.end(), n);
            at = m_list.erase(at);
        }
        while (at != m_list.end() && !Greater(*at, n))
            ++at;
        m_list.insert(at, n);
    }
    void Number(Node* n, std::vector<QuantizerColour>& palette)
    {
        if (n->leaf) {
            n->index = static_cast<int>(palette.size());
            // Integer division rounds the mean down: 10 and 11 give 21 / 2 = 10. The count cannot
            // be zero, as a leaf is made only on the way of a pixel that is then counted in it.
            palette.push_back({static_cast<unsigned char>(n->sums[0] / n->count),
                               static_cast<unsigned char>(n->sums[1] / n->count),
                               static_cast<unsigned char>(n->sums[2] / n->count)});
            return;
        }
        for (auto& child : n->children)
            if (child)
                Number(child.get(), palette);
    }

    // The order of these members matters: Make may change m_leaves, and m_root is read from
    // m_rootOwner, so both must be initialised in this sequence.
    int m_maxLeaves;
    int m_leaves = 0;
    std::unique_ptr<Node> m_rootOwner;
    Node* m_root;
    std::list<Node*> m_list;
};

// The quotes also keep the shell from reading the brackets of a frame selector as a pattern. The
// path itself must hold no single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

wxImage ImageOf(int w, int h, const std::vector<unsigned char>& rgb)
{
    // The pixels are left uninitialised, so rgb must hold exactly 3 * w * h bytes: fewer leave
    // garbage, more run past the buffer.
    wxImage image(w, h, false);
    std::copy(rgb.begin(), rgb.end(), image.GetData());
    return image;
}

// `count` distinct colours other than black and white whose upper seven
// bits differ, each channel's lowest bit random.
std::vector<QuantizerColour> DistinctColours(std::mt19937& random, int count)
{
    // Keys have seven bits per channel. Reserving 0 and 0x7F7F7F keeps out the cells of black and
    // white, including near ones such as (254,254,254).
    std::set<unsigned> used = {0, (255u >> 1) * 0x10101u};
    std::vector<QuantizerColour> colours;
    while (static_cast<int>(colours.size()) < count) {
        const unsigned key = random() & 0x7F7F7F;
        // Distinct keys mean distinct octree leaves, so up to 254 of these colours fit without a
        // merge and each leaf's mean is its colour exactly.
        if (!used.insert(key).second)
            continue;
        auto channel = [&](int shift) { return static_cast<unsigned char>(((key >> shift) & 0x7F) << 1 | (random() & 1)); };
        colours.push_back({channel(16), channel(8), channel(0)});
    }
    return colours;
}

// Raw RGB triples of one frame, counted from 0. Error output is dropped, so a failed conversion
// shows up as a mismatch of the pixels.
std::vector<unsigned char> Decoded(const std::string& file, int frame)
{
    const std::string raw = RunCommand("convert " + Quoted(file + "[" + std::to_string(frame) + "]") +
                                       " -depth 8 rgb:- 2>/dev/null");
    return std::vector<unsigned char>(raw.begin(), raw.end());
}

TEST(AnimationGifTest, FrameRateGivesDelayOfAtLeastSixHundredths)
{
    struct Case {
        double fps;
        int delay;
    };
    // The delay is 100 / fps in hundredths of a second, raised to at least 6: 25 fps would be 4,
    // and 16 fps is 6.25, which becomes 6. Zero, negative and NaN rates have no usable quotient
    // and take the minimum.
    for (const Case c : {Case{10, 10}, Case{25, 6}, Case{0, 6}, Case{-3, 6}, Case{std::nan(""), 6}, Case{16, 6},
                         Case{12.5, 8}, Case{1, 100}}) {
        EXPECT_EQ(wxAnimationGIFEncoder::DelayForFrameRate(c.fps), c.delay) << c.fps;
    }
    TempFolder folder;
    wxAnimationGIFEncoder encoder(folder.File("a.gif"));
    // The actual rate is computed back from the whole delay, so 25 fps comes out as 100 / 6, about
    // 16.67.
    EXPECT_DOUBLE_EQ(encoder.GetActualFrameRate(10), 10.0);
    EXPECT_DOUBLE_EQ(encoder.GetActualFrameRate(25), 100.0 / 6);
    EXPECT_DOUBLE_EQ(encoder.GetActualFrameRate(0), 16.666666666666668);
    encoder.SetFrameRate(10);
    EXPECT_EQ(encoder.GetDelay(), 10);
}

TEST(AnimationGifTest, PaletteHoldsBlackWhiteThenTheLeaves)
{
    // Only black and white: two entries.
    const std::vector<unsigned char> bw = {0, 0, 0, 255, 255, 255, 0, 0, 0};
    EXPECT_EQ(QuantizeOctree(bw.data(), 3, {{0, 0, 0}, {255, 255, 255}}).palette.size(), 2u);
    // Three colours differing in the upper seven bits, two of them twice
    // with only the lowest bits changed: five entries, the pairs shared.
    const std::vector<unsigned char> rgb = {10, 20, 30, 11, 21, 31, 200, 100, 50, 201, 101, 51, 90, 90, 90, 255, 255, 255};
    const QuantizedPicture q = QuantizeOctree(rgb.data(), 6, {{0, 0, 0}, {255, 255, 255}});
    ASSERT_EQ(q.palette.size(), 5u);
    EXPECT_EQ(q.indices[0], q.indices[1]);
    EXPECT_EQ(q.indices[2], q.indices[3]);
    // Index 1 is the fixed white entry; an exact match does not go through the tree.
    EXPECT_EQ(q.indices[5], 1);
    EXPECT_EQ((q.palette[q.indices[0]]), (QuantizerColour{10, 20, 30}));
    EXPECT_EQ((q.palette[q.indices[2]]), (QuantizerColour{200, 100, 50}));
    // Depth-first order: (10,20,30) has child index 0 at the root, 90s have 2, 200s have 4.
    EXPECT_EQ((q.palette[2]), (QuantizerColour{10, 20, 30}));
    EXPECT_EQ((q.palette[3]), (QuantizerColour{90, 90, 90}));

    TempFolder folder;
    const std::string path = folder.File("five.gif");
    {
        // The inner scope ends the encoder, and with it the writing, before the file is read.
        wxAnimationGIFEncoder encoder(path);
        ASSERT_TRUE(encoder.AddFrame(ImageOf(6, 1, rgb)));
        ASSERT_TRUE(encoder.AddFrame(ImageOf(3, 1, bw)));
    }
    // The local colour table sizes, as ImageMagick reports them.
    EXPECT_EQ(RunCommand("identify -verbose " + Quoted(path) + " 2>/dev/null | grep 'Colormap entries'"),
              "  Colormap entries: 8\n  Colormap entries: 2\n")
        << "colour table sizes";
}

TEST(AnimationGifTest, ReductionFollowsTheOrderedList)
{
    std::mt19937 random(PrintedSeed(99, "reduction order"));
    const std::vector<QuantizerColour> fixed = {{0, 0, 0}, {255, 255, 255}};
    for (int round = 0; round < 6; ++round) {
        // Clustered colours make counts tie and grow unevenly.
        const int n = 3000 + round * 1000;
        std::vector<unsigned char> rgb;
        for (int i = 0; i < n; ++i) {
            // Rounds 0 to 2 draw from 40 clusters and the rest from 4000; rounds 2 and 5 also
            // spread red and green over nearly the whole range.
            const unsigned base = random() % (round < 3 ? 40 : 4000);
            const unsigned spread = round % 3 == 2 ? 255 : 16;
            rgb.push_back(static_cast<unsigned char>((base * 37 + random() % spread) & 0xFF));
            rgb.push_back(static_cast<unsigned char>((base * 91 + random() % spread) & 0xFF));
            rgb.push_back(static_cast<unsigned char>((base * 13) & 0xFF));
        }
        // 256 entries less the fixed black and white.
        ReferenceOctree reference(254);
        for (int i = 0; i < n; ++i) {
            const QuantizerColour c{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
            if (!(c == fixed[0]) && !(c == fixed[1]))
                reference.Insert(c);
        }
        std::vector<QuantizerColour> palette = fixed;
        reference.Palette(palette);
        const QuantizedPicture q = QuantizeOctree(rgb.data(), n, fixed);
        // Fatal, because comparing indices means nothing once the palettes differ.
        ASSERT_EQ(q.palette, palette) << "round " << round;
        for (int i = 0; i < n; ++i) {
            const QuantizerColour c{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
            const int expected = c == fixed[0] ? 0 : c == fixed[1] ? 1 : reference.IndexOf(c);
            ASSERT_EQ(q.indices[i], expected) << "round " << round << " pixel " << i;
        }
    }
}

TEST(AnimationGifTest, FileReadsBackWithFramesDelaysAndLoop)
{
    TempFolder folder;
    const std::string path = folder.File("anim.gif");
    std::mt19937 random(PrintedSeed(20261218, "gif frames"));
    const int w = 37, h = 23;
    std::vector<std::vector<unsigned char>> frames;
    {
        AnimationFileWriter writer(path, AnimationFileWriter::kAnimatedGif);
        writer.SetLoopCount(0);
        writer.SetFrameRate(25);
        ASSERT_TRUE(writer.IsOk());
        EXPECT_DOUBLE_EQ(writer.GetActualFrameRate(25), 100.0 / 6);
        for (int f = 0; f < 4; ++f) {
            // The frames get 1, 41, 81 and 254 colours; the last one with black and white fills a
            // palette of 256. None needs a merge, which is why the pixels can be compared exactly
            // below.
            const std::vector<QuantizerColour> colours = DistinctColours(random, f == 3 ? 254 : 1 + f * 40);
            std::vector<unsigned char> rgb;
            for (int i = 0; i < w * h; ++i) {
                // Every colour appears; black and white sprinkled in.
                const int pick = static_cast<int>(random() % (colours.size() + 2));
                const QuantizerColour c = pick < static_cast<int>(colours.size()) ? colours[i < static_cast<int>(colours.size()) ? i : pick]
                                                                                  : (pick % 2 ? QuantizerColour{0, 0, 0} : QuantizerColour{255, 255, 255});
                rgb.insert(rgb.end(), {c.red, c.green, c.blue});
            }
            frames.push_back(rgb);
            ASSERT_TRUE(writer.AddFrame(ImageOf(w, h, rgb)));
        }
        writer.Close();
        EXPECT_FALSE(writer.IsOk());
    }
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // Readable and writable by the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The format is printed once per frame: frame count, width, height and delay. The delay is 6
    // because 25 fps is below the minimum delay.
    EXPECT_EQ(RunCommand("identify -format '%n %w %h %T|' " + Quoted(path) + " 2>/dev/null"),
              "4 37 23 6|4 37 23 6|4 37 23 6|4 37 23 6|");
    EXPECT_EQ(RunCommand("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                         "stream=nb_read_frames,width,height -of csv=p=0 " + Quoted(path)),
              "37,23,4\n");
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, 6), "GIF89a");
    const std::size_t loop = bytes.find("NETSCAPE2.0");
    ASSERT_NE(loop, std::string::npos);
    // After the 11 characters of the name come the block length 3, the id 1, the loop count in two
    // bytes and a terminating zero. The explicit length 5 keeps the zero bytes in the string.
    EXPECT_EQ(bytes.substr(loop + 11, 5), std::string("\x03\x01\x00\x00\x00", 5));
    EXPECT_NE(RunCommand("identify -verbose " + Quoted(path) + " 2>/dev/null").find("Iterations: 0"), std::string::npos);
    for (int f = 0; f < 4; ++f)
        EXPECT_EQ(Decoded(path, f), frames[f]) << "frame " << f;
}

TEST(AnimationGifTest, LoopCountIsWrittenLowByteFirst)
{
    TempFolder folder;
    const std::string path = folder.File("loop.gif");
    {
        AnimationFileWriter writer(path, AnimationFileWriter::kAnimatedGif);
        // The two bytes differ, so a swapped order would show.
        writer.SetLoopCount(0x0203);
        ASSERT_TRUE(writer.AddFrame(ImageOf(1, 1, {1, 2, 3})));
    }
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(bytes.find("NETSCAPE2.0") + 11, 5), std::string("\x03\x01\x03\x02\x00", 5));
}

// Over 100,000 colours: at most 256 entries, every pixel decodes to the
// floor mean of the pixels that share its entry, and those pixels share the
// leading bits the entry's colour has.
TEST(AnimationGifTest, ManyColoursReduceToCellMeans)
{
    std::mt19937 random(PrintedSeed(77, "photo-like frame"));
    const int w = 400, h = 300;
    std::vector<unsigned char> rgb(3 * w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgb[3 * (y * w + x)];
            // A gradient across in red and down in green with a little noise, and pure noise in
            // blue.
            p[0] = static_cast<unsigned char>((x * 255) / w ^ (random() & 7));
            p[1] = static_cast<unsigned char>((y * 255) / h ^ (random() & 15));
            p[2] = static_cast<unsigned char>(random());
        }
    TempFolder folder;
    const std::string path = folder.File("photo.gif");
    {
        wxAnimationGIFEncoder encoder(path);
        ASSERT_TRUE(encoder.AddFrame(ImageOf(w, h, rgb)));
    }
    const std::vector<unsigned char> decoded = Decoded(path, 0);
    ASSERT_EQ(decoded.size(), rgb.size());
    std::map<std::array<unsigned char, 3>, std::array<std::uint64_t, 4>> sums;  // decoded colour -> input sums, count
    std::map<std::array<unsigned char, 3>, int> commonBits;
    for (int i = 0; i < w * h; ++i) {
        const std::array<unsigned char, 3> key = {decoded[3 * i], decoded[3 * i + 1], decoded[3 * i + 2]};
        auto& s = sums[key];
        for (int c = 0; c < 3; ++c)
            s[c] += rgb[3 * i + c];
        ++s[3];
        // Leading bits shared by the pixel and its entry, all channels.
        int bits = 8;
        // The count starts at 8 and only falls, so it ends as the minimum over the channels. For
        // 200 against 203 the bytes differ at shifts 0 and 1 and agree at shift 2, which leaves 6
        // bits.
        for (int c = 0; c < 3; ++c)
            while (bits > 0 && (rgb[3 * i + c] >> (8 - bits)) != (key[c] >> (8 - bits)))
                --bits;
        auto [it, fresh] = commonBits.emplace(key, bits);
        if (!fresh)
            it->second = std::min(it->second, bits);
    }
    EXPECT_LE(sums.size(), 256u);
    // One merge removes at most seven leaves, so the palette stays nearly full; a much smaller
    // number would mean merging went on too long.
    EXPECT_GE(sums.size(), 250u);
    for (const auto& [colour, s] : sums) {
        const bool fixed = (colour == std::array<unsigned char, 3>{0, 0, 0}) || (colour == std::array<unsigned char, 3>{255, 255, 255});
        // Pixels that are exactly black or white use the fixed entries, which are not means.
        if (fixed && s[0] == colour[0] * s[3])
            continue;
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(colour[c], s[c] / s[3]) << "mean of an entry's pixels";
        // Leaves below the root hold colours with the same top bit in each channel, and the mean
        // of such values keeps that bit.
        EXPECT_GE(commonBits[colour], 1) << "pixels of one entry share the cell of its colour";
    }
}

TEST(AnimationGifTest, OddFramesEncode)
{
    TempFolder folder;
    const std::string path = folder.File("odd.gif");
    {
        AnimationFileWriter writer(path, AnimationFileWriter::kAnimatedGif);
        ASSERT_TRUE(writer.AddFrame(ImageOf(1, 1, {9, 8, 7})));
        // An all-white frame has no leaves, only the fixed entries.
        ASSERT_TRUE(writer.AddFrame(ImageOf(1, 1, {255, 255, 255})));
    }
    EXPECT_EQ(Decoded(path, 0), (std::vector<unsigned char>{9, 8, 7}));
    const std::string sizes = folder.File("sizes.gif");
    {
        AnimationFileWriter writer(sizes, AnimationFileWriter::kAnimatedGif);
        ASSERT_TRUE(writer.AddFrame(ImageOf(4, 3, std::vector<unsigned char>(36, 40))));
        // Later frames may be smaller or larger than the first; the 8 by 5 frame exceeds it both
        // ways.
        ASSERT_TRUE(writer.AddFrame(ImageOf(2, 2, std::vector<unsigned char>(12, 80))));
        EXPECT_TRUE(writer.AddFrame(ImageOf(8, 5, std::vector<unsigned char>(120, 120))));
    }
    EXPECT_EQ(RunCommand("identify -format '%n ' " + Quoted(sizes) + " 2>/dev/null"), "3 3 3 ");
}

TEST(AnimationGifTest, UnwritablePathFailsWithoutCrash)
{
    AnimationFileWriter writer("/nonexistent-folder/x.gif", AnimationFileWriter::kAnimatedGif);
    EXPECT_FALSE(writer.IsOk());
    EXPECT_FALSE(writer.AddFrame(ImageOf(1, 1, {1, 2, 3})));
    // The type 3 selects no encoder: the writer is not OK, refuses frames and hands a frame rate
    // back as given.
    AnimationFileWriter none("/tmp/x.gif", 3);
    EXPECT_FALSE(none.IsOk());
    EXPECT_FALSE(none.AddFrame(ImageOf(1, 1, {1, 2, 3})));
    EXPECT_DOUBLE_EQ(none.GetActualFrameRate(12.5), 12.5);
}

TEST(AnimationSequenceTest, FramesAreNumberedFilesEqualToTheInput)
{
    // The number is padded to four digits and simply grows longer from 10000 on.
    EXPECT_EQ(wxAnimationImageSequenceEncoder::FramePath("/some/folder/frame.bmp", 1), "/some/folder/frame 0001.bmp");
    EXPECT_EQ(wxAnimationImageSequenceEncoder::FramePath("/some/folder/frame.bmp", 10000), "/some/folder/frame 10000.bmp");
    // wxImage starts with the BMP handler alone; PNG files need theirs registered first.
    wxInitAllImageHandlers();
    std::mt19937 random(PrintedSeed(5, "sequence frames"));
    TempFolder folder;
    for (const std::string ext : {"bmp", "png"}) {
        AnimationFileWriter writer(folder.File("anim." + ext), AnimationFileWriter::kImageSequence);
        ASSERT_TRUE(writer.IsOk());
        EXPECT_DOUBLE_EQ(writer.GetActualFrameRate(30), 30.0);
        std::vector<std::vector<unsigned char>> frames;
        for (int f = 0; f < 3; ++f) {
            // A row of 13 pixels is 39 bytes, which BMP pads to 40, so wrong row padding would
            // shift the pixels.
            std::vector<unsigned char> rgb(3 * 13 * 7);
            for (auto& v : rgb)
                v = static_cast<unsigned char>(random());
            frames.push_back(rgb);
            ASSERT_TRUE(writer.AddFrame(ImageOf(13, 7, rgb)));
        }
        for (int f = 0; f < 3; ++f) {
            const std::string file = folder.File("anim 000" + std::to_string(f + 1) + "." + ext);
            EXPECT_EQ(Decoded(file, 0), frames[f]) << file;
        }
    }
    AnimationFileWriter bad("/nonexistent-folder/a.png", AnimationFileWriter::kImageSequence);
    // Silences the wxWidgets log messages about the failed save until the end of the test.
    wxLogNull quiet;
    EXPECT_FALSE(bad.AddFrame(ImageOf(1, 1, {1, 2, 3})));
}

}  // namespace
