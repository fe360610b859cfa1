/*
 * Turns the text of a path into sub-paths with absolute coordinates. ParsePathData takes one
 * command letter at a time from a CPathReader and passes it to a CPathBuilder, which reads the
 * coordinates from the same reader and appends to the caller's vector. The builder carries the
 * current point, the last control points and the previous letter from command to command, so
 * commands must be handled in text order. The first failure ends the parse with a message, and
 * sub-paths read before it stay in the vector.
 */
#include "tools/drawingmaker/PathData.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace pwmaker {
namespace {

// A cursor over the path data; every read can fail and says where.
class CPathReader {
public:
    explicit CPathReader(std::string_view d) : m_d(d) {}

    void SkipSeparators()
    {
        while (m_pos < m_d.size() && (std::isspace(static_cast<unsigned char>(m_d[m_pos])) || m_d[m_pos] == ',')) {
            ++m_pos;
        }
    }
    bool AtEnd()
    {
        SkipSeparators();
        return m_pos >= m_d.size();
    }
    // A number never starts with a letter here, since "inf" and "nan" are refused, so a letter in
    // this place ends a run of coordinates.
    bool AtCommand()
    {
        SkipSeparators();
        return m_pos < m_d.size() && std::isalpha(static_cast<unsigned char>(m_d[m_pos]));
    }
    // Does not check for the end of the text: call it only right after AtCommand has returned
    // true.
    char TakeCommand() { return m_d[m_pos++]; }
    std::size_t Offset() const { return m_pos; }

    // Reads the longest number at the cursor, so numbers need no separator where the next sign or
    // point splits them: "10-5" gives 10 and -5, "1.5.5" gives 1.5 and 0.5. On failure the cursor
    // stays at the start of the number, which is the offset the message names.
    bool Number(double& value, std::string& error)
    {
        SkipSeparators();
        const char* first = m_d.data() + m_pos;
        const char* last = m_d.data() + m_d.size();
        // from_chars takes no leading '+'; the path grammar does.
        if (first != last && *first == '+') {
            ++first;
        }
        const auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
        if (ec == std::errc::result_out_of_range) {
            error = "the number at offset " + std::to_string(m_pos) + " is out of range";
            return false;
        }
        if (ec != std::errc() || end == first) {
            error = "a number was expected at offset " + std::to_string(m_pos);
            return false;
        }
        // from_chars reads "inf" and "nan" as numbers. The limit alone would let a NaN through, as
        // each comparison with it is false.
        if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate) {
            error = "the number at offset " + std::to_string(m_pos) + " is out of range";
            return false;
        }
        m_pos = static_cast<std::size_t>(end - m_d.data());
        return true;
    }
    bool Point(CPointF& p, std::string& error) { return Number(p.x, error) && Number(p.y, error); }

private:
    std::string_view m_d;
    std::size_t m_pos = 0;
};

class CPathBuilder {
public:
    CPathBuilder(std::vector<CSubPath>& out, std::string& error) : m_out(out), m_error(error) {}

    bool Command(char command, CPathReader& in);

private:
    // Starts a new sub-path, which stays without segments if another move follows directly.
    bool MoveTo(CPointF p)
    {
        if (!Count()) {
            return false;
        }
        m_out.push_back(CSubPath{p, {}});
        m_current = p;
        m_lastCubicCtrl2 = m_lastQuadCtrl = p;
        return true;
    }
    bool Segment(const CPathSegment& s)
    {
        if (m_out.empty()) {
            m_error = "the path must begin with M";
            return false;
        }
        if (!Count()) {
            return false;
        }
        m_out.back().segments.push_back(s);
        m_current = s.end;
        return true;
    }
    // Counts starts and segment ends, not control points: "M0 0 C1 1 2 1 3 0" is two points.
    // Called before anything is stored, so no more than kMaxPathPoints are ever kept.
    bool Count()
    {
        if (++m_points > kMaxPathPoints) {
            m_error = "the path has more than " + std::to_string(kMaxPathPoints) + " points";
            return false;
        }
        return true;
    }
    bool Line(CPointF end)
    {
        m_lastCubicCtrl2 = m_lastQuadCtrl = end;
        return Segment({false, {}, {}, end});
    }
    bool Cubic(CPointF c1, CPointF c2, CPointF end)
    {
        m_lastCubicCtrl2 = c2;
        m_lastQuadCtrl = end;
        return Segment({true, c1, c2, end});
    }
    // A quadratic curve drawn exactly by the cubic with control points two
    // thirds of the way from each end towards the quadratic's one.
    bool Quadratic(CPointF q, CPointF end)
    {
        const CPointF p = m_current;
        // From (0,0) to (6,0) with q at (3,3), the cubic's control points are (2,2) and (4,2).
        const CPointF c1{p.x + 2.0 / 3.0 * (q.x - p.x), p.y + 2.0 / 3.0 * (q.y - p.y)};
        const CPointF c2{end.x + 2.0 / 3.0 * (q.x - end.x), end.y + 2.0 / 3.0 * (q.y - end.y)};
        const bool ok = Segment({true, c1, c2, end});
        // T reflects the quadratic's own control point, so q is kept and not the cubic's c2.
        m_lastQuadCtrl = q;
        m_lastCubicCtrl2 = end;
        return ok;
    }
    // Mirrors c through the current point, so that the next curve leaves in the direction the last
    // one arrived: with the current point at (10,10), (8,6) becomes (12,14).
    CPointF Reflect(CPointF c) const { return {2 * m_current.x - c.x, 2 * m_current.y - c.y}; }
    // The current point moves only when a segment is stored, so all points of one relative command
    // count from its beginning: from (10,10), "c1 1 2 2 3 0" has the control points (11,11) and
    // (12,12) and ends at (13,10).
    CPointF Absolute(CPointF p, bool relative) const
    {
        return relative ? CPointF{m_current.x + p.x, m_current.y + p.y} : p;
    }

    std::vector<CSubPath>& m_out;
    std::string& m_error;
    CPointF m_current;
    CPointF m_lastCubicCtrl2;  // for S: reflected when the previous segment was a cubic
    CPointF m_lastQuadCtrl;    // for T: likewise for quadratics
    std::size_t m_points = 0;
    char m_previous = 0;

    bool OneStep(char command, CPathReader& in);
};

// Handles one letter with exactly one set of its coordinates. The coordinates are read before
// anything is stored, so a set that breaks off adds no segment.
bool CPathBuilder::OneStep(char command, CPathReader& in)
{
    const bool relative = std::islower(static_cast<unsigned char>(command));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
    // Must be read before m_previous is overwritten: S and T depend on the letter that came before
    // them.
    const char previous = static_cast<char>(std::toupper(static_cast<unsigned char>(m_previous)));
    m_previous = command;
    CPointF a, b, c;
    double v = 0;
    switch (upper) {
    case 'M':
        return in.Point(a, m_error) && MoveTo(Absolute(a, relative));
    case 'L':
        return in.Point(a, m_error) && Line(Absolute(a, relative));
    case 'H':
        return in.Number(v, m_error) && Line({relative ? m_current.x + v : v, m_current.y});
    case 'V':
        return in.Number(v, m_error) && Line({m_current.x, relative ? m_current.y + v : v});
    case 'C':
        return in.Point(a, m_error) && in.Point(b, m_error) && in.Point(c, m_error) &&
               Cubic(Absolute(a, relative), Absolute(b, relative), Absolute(c, relative));
    case 'S': {
        // Without a cubic just before, the first control point is the current point. Either way c1
        // is already absolute and must not go through Absolute.
        const CPointF c1 = (previous == 'C' || previous == 'S') ? Reflect(m_lastCubicCtrl2) : m_current;
        return in.Point(b, m_error) && in.Point(c, m_error) && Cubic(c1, Absolute(b, relative), Absolute(c, relative));
    }
    case 'Q':
        return in.Point(a, m_error) && in.Point(c, m_error) && Quadratic(Absolute(a, relative), Absolute(c, relative));
    case 'T': {
        // After a T with no quadratic before it, q is the current point, and the next T reflects
        // that: in "M0 0 T4 0 T8 0" the second T gets q at (8,0).
        const CPointF q = (previous == 'Q' || previous == 'T') ? Reflect(m_lastQuadCtrl) : m_current;
        return in.Point(c, m_error) && Quadratic(q, Absolute(c, relative));
    }
    case 'A':
        m_error = "arcs (A) are not accepted: draw the curve with C so that it has control points";
        return false;
    case 'Z':
        m_error = "closed sub-paths (Z) are not accepted: a chain cannot return to its first dot; "
                  "end it beside its start instead";
        return false;
    default:
        m_error = std::string("unknown path command '") + command + "'";
        return false;
    }
}

// The first set of coordinates is required, so a bare "L" fails. "M0 0 10 0 10 10" gives one
// sub-path with two lines; lower-case m repeats as l, so that the further points stay relative.
bool CPathBuilder::Command(char command, CPathReader& in)
{
    if (!OneStep(command, in)) {
        return false;
    }
    // Further coordinates repeat the command; after a move they are lines.
    while (!in.AtEnd() && !in.AtCommand()) {
        char repeat = command;
        if (command == 'M') {
            repeat = 'L';
        } else if (command == 'm') {
            repeat = 'l';
        }
        if (!OneStep(repeat, in)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParsePathData(std::string_view d, std::vector<CSubPath>& subPaths, std::string& error)
{
    subPaths.clear();
    CPathReader in(d);
    CPathBuilder builder(subPaths, error);
    while (!in.AtEnd()) {
        // Command stops only at a letter or the end, so this catches text that does not begin with
        // a letter, such as "10 10".
        if (!in.AtCommand()) {
            error = "a path command was expected at offset " + std::to_string(in.Offset());
            return false;
        }
        const char command = in.TakeCommand();
        // Comes before the letter itself is judged, so a path starting with Z or an unknown letter
        // gets this message.
        if (subPaths.empty() && command != 'M' && command != 'm') {
            error = "the path must begin with M";
            return false;
        }
        if (!builder.Command(command, in)) {
            return false;
        }
    }
    // Reached when d is empty or holds only spaces and commas.
    if (subPaths.empty()) {
        error = "the path has no points";
        return false;
    }
    return true;
}

}  // namespace pwmaker
