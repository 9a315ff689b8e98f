/*
 * Maps packed RGB pixels to palette indices in two passes. The first puts each pixel that is not a
 * fixed colour into an octree and merges branches whenever the leaves exceed the entries left
 * beside the fixed ones. BuildPalette then appends the mean colour of each leaf and numbers it,
 * which must happen before IndexOf is used. The second pass repeats the fixed colour test and
 * walks the finished tree for the remaining pixels. Merging takes the deepest level that still has
 * inner nodes, and there the node with the fewest pixels.
 */
#include "toolkit/OctreeQuantizer.h"

#include <algorithm>

namespace {

constexpr int kRootLevel = 7;
constexpr int kPaletteSize = 256;
constexpr std::int32_t kNone = -1;

// Tree nodes and the buckets of the reduction order live in pools and refer
// to each other by index.
struct Node {
    bool leaf = false;
    int level = 0;
    std::array<std::int32_t, 8> children{};
    std::uint64_t count = 0;
    std::uint64_t red = 0;
    std::uint64_t green = 0;
    std::uint64_t blue = 0;
    int paletteIndex = 0;
    // Place in the reduction order (non-leaves only).
    std::int32_t bucket = kNone;
    std::int32_t prev = kNone;
    std::int32_t next = kNone;
};

// All non-leaves of one level with one pixel count, in the order they
// reached that count; buckets of a level are linked by ascending count.
struct Bucket {
    std::uint64_t count = 0;
    std::int32_t first = kNone;
    std::int32_t last = kNone;
    std::int32_t prev = kNone;
    std::int32_t next = kNone;
};

// Picks one bit of each channel, red highest. For the colour (200, 100, 50), level 7 gives 4 (bits
// 1, 0, 0) and level 6 gives 6 (bits 1, 1, 0). Level 0 is a leaf and is never asked, so colours
// differing only in their lowest bits share a leaf.
int ChildIndex(int level, const QuantizerColour& c)
{
    return (((c.red >> level) & 1) << 2) | (((c.green >> level) & 1) << 1) | ((c.blue >> level) & 1);
}

class Octree {
public:
    explicit Octree(int maxLeaves) : m_maxLeaves(maxLeaves)
    {
        // Index 0 is a valid bucket, so the zeroed array must be set to kNone before use.
        m_firstBucket.fill(kNone);
        m_root = NewNode(kRootLevel);
    }

    void Insert(const QuantizerColour& c)
    {
        std::int32_t n = m_root;
        for (;;) {
            Node& node = m_nodes[n];
            if (node.leaf) {
                ++node.count;
                node.red += c.red;
                node.green += c.green;
                node.blue += c.blue;
                break;
            }
            // Inner nodes count each pixel that passes through them, so a node's count equals the
            // sum of its children's once the insertion is done.
            Increment(n);
            const int child = ChildIndex(m_nodes[n].level, c);
            std::int32_t next = m_nodes[n].children[child];
            if (next == kNone) {
                // NewNode may grow m_nodes and move its elements, so the node is looked up by
                // index again from here on instead of through the reference above.
                next = NewNode(m_nodes[n].level - 1);
                m_nodes[n].children[child] = next;
            }
            n = next;
        }
        // One merge may not be enough: a node with a single child loses one leaf and becomes one
        // itself, which leaves the total unchanged.
        while (m_leafCount > m_maxLeaves)
            Reduce(FirstInOrder());
    }

    // Depth-first leaves get the indices after the palette's fixed entries.
    void BuildPalette(std::vector<QuantizerColour>& palette) { Number(m_root, palette); }

    int IndexOf(const QuantizerColour& c) const
    {
        std::int32_t n = m_root;
        while (!m_nodes[n].leaf) {
            const std::int32_t next = m_nodes[n].children[ChildIndex(m_nodes[n].level, c)];
            if (next == kNone)
                return 0;  // never inserted: cannot happen for the picture's own pixels
            n = next;
        }
        return m_nodes[n].paletteIndex;
    }

private:
    std::int32_t NewNode(int level)
    {
        std::int32_t n;
        if (!m_freeNodes.empty()) {
            n = m_freeNodes.back();
            m_freeNodes.pop_back();
            // A recycled slot still holds its old sums and links, so it is reset before use.
            m_nodes[n] = Node();
        } else {
            n = static_cast<std::int32_t>(m_nodes.size());
            m_nodes.emplace_back();
        }
        Node& node = m_nodes[n];
        node.level = level;
        node.children.fill(kNone);
        node.leaf = level == 0;
        if (node.leaf)
            ++m_leafCount;
        return n;
    }

    std::int32_t NewBucket(std::uint64_t count)
    {
        std::int32_t b;
        if (!m_freeBuckets.empty()) {
            b = m_freeBuckets.back();
            m_freeBuckets.pop_back();
            m_buckets[b] = Bucket();
        } else {
            b = static_cast<std::int32_t>(m_buckets.size());
            m_buckets.emplace_back();
        }
        m_buckets[b].count = count;
        return b;
    }

    // Links bucket b of `level` after `after` (kNone: at the front).
    void LinkBucket(int level, std::int32_t b, std::int32_t after)
    {
        Bucket& bucket = m_buckets[b];
        bucket.prev = after;
        bucket.next = after == kNone ? m_firstBucket[level] : m_buckets[after].next;
        if (bucket.next != kNone)
            m_buckets[bucket.next].prev = b;
        if (after == kNone)
            m_firstBucket[level] = b;
        else
            m_buckets[after].next = b;
    }

    void UnlinkBucket(int level, std::int32_t b)
    {
        const Bucket& bucket = m_buckets[b];
        if (bucket.prev == kNone)
            m_firstBucket[level] = bucket.next;
        else
            m_buckets[bucket.prev].next = bucket.next;
        if (bucket.next != kNone)
            m_buckets[bucket.next].prev = bucket.prev;
        // The bucket's slot may be reused from here on, so its neighbours are joined first.
        m_freeBuckets.push_back(b);
    }

    void Append(std::int32_t b, std::int32_t n)
    {
        Bucket& bucket = m_buckets[b];
        Node& node = m_nodes[n];
        node.bucket = b;
        node.prev = bucket.last;
        node.next = kNone;
        if (bucket.last == kNone)
            bucket.first = n;
        else
            m_nodes[bucket.last].next = n;
        bucket.last = n;
    }

    // Takes n out of its bucket, dropping the bucket when it empties.
    void Detach(std::int32_t n)
    {
        Node& node = m_nodes[n];
        const std::int32_t b = node.bucket;
        Bucket& bucket = m_buckets[b];
        if (node.prev == kNone)
            bucket.first = node.next;
        else
            m_nodes[node.prev].next = node.next;
        if (node.next == kNone)
            bucket.last = node.prev;
        else
            m_nodes[node.next].prev = node.prev;
        node.bucket = node.prev = node.next = kNone;
        if (bucket.first == kNone)
            UnlinkBucket(node.level, b);
    }

    // One more pixel through a non-leaf: it moves behind every node of its
    // level whose count is not greater than its new count.
    void Increment(std::int32_t n)
    {
        Node& node = m_nodes[n];
        const int level = node.level;
        const std::uint64_t count = ++node.count;
        const std::int32_t old = node.bucket;
        // Counts in the order are at least 1, so a new node (count 1) starts
        // at the front of its level.
        const std::int32_t candidate = old == kNone ? m_firstBucket[level] : m_buckets[old].next;
        // The count rises by one, so only the next bucket can already hold it. With buckets 3 and
        // 5, a node going from 3 to 4 needs a new bucket between them.
        std::int32_t target;
        if (candidate != kNone && m_buckets[candidate].count == count) {
            target = candidate;
        } else {
            target = NewBucket(count);
            // Linking must come before Detach, which may free the old bucket that marks the place.
            LinkBucket(level, target, old);
        }
        if (old != kNone)
            Detach(n);
        Append(target, n);
    }

    std::int32_t FirstInOrder() const
    {
        // The search starts at the lowest level, so the children of the node it finds are all
        // leaves; Reduce relies on this. Among equal counts, the node that reached the count first
        // is taken.
        for (int level = 1; level <= kRootLevel; ++level)
            if (m_firstBucket[level] != kNone)
                return m_buckets[m_firstBucket[level]].first;
        return m_root;
    }

    void Reduce(std::int32_t n)
    {
        // Detach comes first because leaves have no place in the order.
        Detach(n);
        Node& node = m_nodes[n];
        // The count already includes the children's pixels, so it restarts at zero before they are
        // summed; otherwise each would count twice.
        node.count = 0;
        for (std::int32_t& child : node.children) {
            if (child == kNone)
                continue;
            const Node& c = m_nodes[child];
            node.count += c.count;
            node.red += c.red;
            node.green += c.green;
            node.blue += c.blue;
            m_freeNodes.push_back(child);
            --m_leafCount;
            child = kNone;
        }
        node.leaf = true;
        ++m_leafCount;
    }

    void Number(std::int32_t n, std::vector<QuantizerColour>& palette)
    {
        Node& node = m_nodes[n];
        if (node.leaf) {
            node.paletteIndex = static_cast<int>(palette.size());
            // The mean is rounded down: a red sum of 401 over 2 pixels gives 200. The minimum of 1
            // rules out a division by zero.
            const std::uint64_t count = std::max<std::uint64_t>(node.count, 1);
            palette.push_back({static_cast<unsigned char>(node.red / count),
                               static_cast<unsigned char>(node.green / count),
                               static_cast<unsigned char>(node.blue / count)});
            return;
        }
        for (const std::int32_t child : node.children)
            if (child != kNone)
                Number(child, palette);
    }

    int m_maxLeaves;
    int m_leafCount = 0;
    std::int32_t m_root = kNone;
    std::vector<Node> m_nodes;
    std::vector<std::int32_t> m_freeNodes;
    std::vector<Bucket> m_buckets;
    std::vector<std::int32_t> m_freeBuckets;
    std::array<std::int32_t, kRootLevel + 1> m_firstBucket{};
};

// The first match wins, so a colour listed twice among the fixed ones uses its lower index.
int FixedIndex(const std::vector<QuantizerColour>& fixed, const QuantizerColour& c)
{
    for (std::size_t i = 0; i < fixed.size(); ++i)
        if (fixed[i] == c)
            return static_cast<int>(i);
    return -1;
}

QuantizerColour PixelAt(const unsigned char* rgb, std::size_t i)
{
    return {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
}

}  // namespace

QuantizedPicture QuantizeOctree(const unsigned char* rgb, std::size_t pixelCount,
                                const std::vector<QuantizerColour>& fixed)
{
    // Fixed entries and leaves share the 256 places, so 20 fixed colours leave 236 for the tree,
    // and each index fits into a byte.
    Octree tree(kPaletteSize - static_cast<int>(fixed.size()));
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const QuantizerColour c = PixelAt(rgb, i);
        if (FixedIndex(fixed, c) < 0)
            tree.Insert(c);
    }
    QuantizedPicture result;
    result.palette = fixed;
    // Fixed colours are already in the palette, so leaf numbers start behind them. If no pixel
    // reached the tree, nothing is appended.
    tree.BuildPalette(result.palette);
    result.indices.resize(pixelCount);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        const QuantizerColour c = PixelAt(rgb, i);
        const int f = FixedIndex(fixed, c);
        result.indices[i] = static_cast<unsigned char>(f >= 0 ? f : tree.IndexOf(c));
    }
    return result;
}
