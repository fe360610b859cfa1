#pragma once
// The pick of Next Drawing: a random drawing of the current directory that
// avoids the last few picks, so that a child sees each drawing in turn.

#include <array>
#include <optional>
#include <string>

class CNextDrawingPicker {
public:
    static constexpr int kHistorySize = 10;
    // Tries that avoid every remembered pick; after them only the last pick is avoided.
    static constexpr int kStrictTries = 9;

    // Picks a position among n files (n >= 1) with the run-time library's
    // generator and remembers it.
    int PickPosition(int n);
    // The name of the file to open from hostDir ("*.PWK", case-insensitive),
    // or nothing when the directory holds no drawing.
    std::optional<std::string> PickDrawing(const std::string& hostDir);
    // A confirmed Open dialog forgets the history.
    void Forget() { m_recentCount = 0; }

    std::array<int, kHistorySize> m_recentPicks{};
    int m_recentCount = 0;

private:
    bool IsRecent(int position) const;
    void Remember(int position);
};
