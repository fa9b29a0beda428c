#include "SheetColumns.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <queue>
#include <set>

namespace reportengine {

namespace {

// Edges closer than this line up.
constexpr int EdgeTolerance = 120;
// Boxes whose common stretch is this share of the stretch they cover together
// stand over one another.
constexpr double CoveredShare = 0.6;

enum class Edge { Left, Centre, Right };

Edge edgeOf(const TextRun &run)
{
    const int alignment = run.item ? run.item->alignment : 0;
    if (alignment & Qt::AlignRight)
        return Edge::Right;
    if (alignment & Qt::AlignHCenter)
        return Edge::Centre;
    return Edge::Left;
}

int anchorOf(const TextRun &run, Edge edge)
{
    switch (edge) {
    case Edge::Right:
        return run.rect.right();
    case Edge::Centre:
        return run.rect.center().x();
    case Edge::Left:
        break;
    }
    return run.rect.left();
}

// One field: the texts of one control at one place across.
struct Field
{
    QString name;
    Edge edge;
    int anchor;
    int left;
    int right;
    int texts = 0;
    // Where the field stands across when it joins another column.
    int place() const { return right - left >= SheetColumns::WideText ? left : anchor; }
};

bool lineUp(const Field &a, const Field &b)
{
    return a.edge == b.edge && std::abs(a.anchor - b.anchor) <= EdgeTolerance;
}

double coveredShare(const Field &a, const Field &b)
{
    const int common = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int together = std::max(a.right, b.right) - std::min(a.left, b.left);
    return common > 0 && together > 0 ? double(common) / together : 0.0;
}

class Fields
{
public:
    int fieldOf(const TextRun &run)
    {
        const Edge edge = edgeOf(run);
        const int anchor = anchorOf(run, edge);
        auto &candidates = m_byName[run.name];
        for (int index : candidates) {
            Field &field = m_fields[size_t(index)];
            if (field.edge == edge && std::abs(field.anchor - anchor) <= EdgeTolerance) {
                field.left = std::min(field.left, run.rect.left());
                field.right = std::max(field.right, run.rect.right());
                ++field.texts;
                return index;
            }
        }
        m_fields.push_back({run.name, edge, anchor, run.rect.left(), run.rect.right(), 1});
        candidates.push_back(int(m_fields.size()) - 1);
        return candidates.back();
    }
    const std::vector<Field> &all() const { return m_fields; }

private:
    std::vector<Field> m_fields;
    std::map<QString, std::vector<int>> m_byName;
};

// Groups of fields, merged while no two of their fields share a line.
class Groups
{
public:
    explicit Groups(size_t count) : m_parent(count), m_together(count)
    {
        std::iota(m_parent.begin(), m_parent.end(), 0);
    }
    int find(int field)
    {
        while (m_parent[size_t(field)] != field)
            field = m_parent[size_t(field)] = m_parent[size_t(m_parent[size_t(field)])];
        return field;
    }
    void shareLine(int a, int b)
    {
        m_together[size_t(a)].insert(b);
        m_together[size_t(b)].insert(a);
    }
    // Merges the groups of two fields unless they share a line.
    bool merge(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a == b || togetherWith(a, b))
            return false;
        m_parent[size_t(b)] = a;
        for (int other : m_together[size_t(b)])
            m_together[size_t(a)].insert(other);
        return true;
    }
    bool togetherWith(int group, int other)
    {
        for (int field : m_together[size_t(group)])
            if (find(field) == other)
                return true;
        return false;
    }
private:
    std::vector<int> m_parent;
    std::vector<std::set<int>> m_together;
};

// What a group of fields covers across and how many texts it holds.
struct Extent
{
    int left = 0;
    int right = 0;
    int texts = 0;
    int heaviest = -1; // the field with the most texts
};

std::map<int, Extent> extents(Groups &groups, const std::vector<Field> &fields)
{
    std::map<int, Extent> result;
    for (size_t f = 0; f < fields.size(); ++f) {
        const Field &field = fields[f];
        auto [it, added] = result.try_emplace(groups.find(int(f)), Extent{field.left, field.right, 0, int(f)});
        Extent &extent = it->second;
        extent.left = std::min(extent.left, field.left);
        extent.right = std::max(extent.right, field.right);
        extent.texts += field.texts;
        if (field.texts > fields[size_t(extent.heaviest)].texts)
            extent.heaviest = int(f);
    }
    return result;
}

// A column of few texts that stands inside the stretch of a column of more
// texts, and never shares a line with it, joins the narrowest such column:
// the pieces of a page footer join the columns above them, a title across
// the page the column where it begins.
void foldSmallColumns(Groups &groups, const std::vector<Field> &fields)
{
    const std::map<int, Extent> all = extents(groups, fields);
    std::vector<int> order;
    for (const auto &[group, extent] : all)
        order.push_back(group);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return all.at(a).texts < all.at(b).texts; });
    for (int small : order) {
        const Extent &extent = all.at(small);
        const int place = fields[size_t(extent.heaviest)].place();
        int into = -1;
        for (const auto &[group, other] : all) {
            const int root = groups.find(group);
            // A title across the page is no column to join.
            const bool column = other.right - other.left < SheetColumns::WideText;
            if (!column || root == groups.find(small) || other.texts <= extent.texts || place < other.left - EdgeTolerance
                || place > other.right + EdgeTolerance || groups.togetherWith(groups.find(small), root))
                continue;
            if (into < 0 || other.right - other.left < all.at(into).right - all.at(into).left)
                into = group;
        }
        if (into >= 0)
            groups.merge(into, small);
    }
}

} // namespace

SheetColumns::SheetColumns(const std::vector<Line> &lines)
{
    Fields fields;
    std::vector<std::vector<int>> fieldOfText;
    for (const Line &line : lines) {
        fieldOfText.emplace_back();
        for (const TextRun &run : line)
            fieldOfText.back().push_back(fields.fieldOf(run));
    }
    const std::vector<Field> &all = fields.all();
    Groups groups(all.size());
    for (const auto &line : fieldOfText)
        for (size_t i = 0; i < line.size(); ++i)
            for (size_t j = i + 1; j < line.size(); ++j)
                if (line[i] != line[j])
                    groups.shareLine(line[i], line[j]);

    // Fields that line up by an edge merge first, the closest first; then
    // those whose boxes cover one another the most.
    struct Match
    {
        double strength;
        int a, b;
    };
    // Fields that line up or cover one another lie within an edge's
    // tolerance of each other across: only those are compared.
    std::vector<int> byLeft(all.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(), [&](int x, int y) { return all[size_t(x)].left < all[size_t(y)].left; });
    std::vector<Match> matches;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        const Field &a = all[size_t(byLeft[i])];
        for (size_t j = i + 1; j < byLeft.size() && all[size_t(byLeft[j])].left <= a.right + EdgeTolerance; ++j) {
            const Field &b = all[size_t(byLeft[j])];
            if (lineUp(a, b))
                matches.push_back({2.0 - double(std::abs(a.anchor - b.anchor)) / (EdgeTolerance + 1), byLeft[i], byLeft[j]});
            else if (const double share = coveredShare(a, b); share >= CoveredShare)
                matches.push_back({share, byLeft[i], byLeft[j]});
        }
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match &x, const Match &y) { return x.strength > y.strength; });
    for (const Match &match : matches)
        groups.merge(match.a, match.b);
    foldSmallColumns(groups, all);

    // The groups in the order the lines read them, ties by where they begin.
    std::map<int, int> groupLeft;
    for (size_t f = 0; f < all.size(); ++f) {
        const int group = groups.find(int(f));
        auto [it, added] = groupLeft.try_emplace(group, all[f].left);
        if (!added)
            it->second = std::min(it->second, all[f].left);
    }
    std::map<int, std::set<int>> after;
    std::map<int, int> before;
    for (const auto &[group, left] : groupLeft)
        before[group] = 0;
    for (const auto &line : fieldOfText)
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const int a = groups.find(line[i]);
            const int b = groups.find(line[i + 1]);
            if (a != b && after[a].insert(b).second)
                ++before[b];
        }
    using Ready = std::pair<int, int>; // left, group
    std::priority_queue<Ready, std::vector<Ready>, std::greater<>> ready;
    for (const auto &[group, count] : before)
        if (count == 0)
            ready.push({groupLeft[group], group});
    std::map<int, int> columnOfGroup;
    while (columnOfGroup.size() < groupLeft.size()) {
        if (ready.empty()) {
            // Lines that read the groups in opposite orders: the leftmost
            // group still waiting goes next.
            int next = -1;
            for (const auto &[group, left] : groupLeft)
                if (!columnOfGroup.count(group) && (next < 0 || left < groupLeft[next]))
                    next = group;
            before[next] = 0;
            ready.push({groupLeft[next], next});
        }
        const int group = ready.top().second;
        ready.pop();
        if (columnOfGroup.count(group))
            continue;
        columnOfGroup[group] = int(m_left.size());
        m_left.push_back(groupLeft[group]);
        for (int next : after[group])
            if (!columnOfGroup.count(next) && --before[next] == 0)
                ready.push({groupLeft[next], next});
    }
    for (const auto &line : fieldOfText) {
        m_columns.emplace_back();
        for (int field : line)
            m_columns.back().push_back(columnOfGroup[groups.find(field)]);
    }
}

} // namespace reportengine
