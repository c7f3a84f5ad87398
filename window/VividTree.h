// The navigation tree: a standard tree view that keeps the platform's item handling and paints itself
// over a copy of the main window's pixels behind it. Roots sit in rounded double frames with a
// triangle in front, leaves are plain text, and the selected item carries an arrow at its row's end.
#pragma once

#include <array>

#include "platform/Controls.h"
#include "platform/Gdi.h"

namespace zelk {

// The only background mode in use: the parent's pixels behind the control.
inline constexpr int kTreeBackgroundParentCopy = 3;

class VividTree : public CTreeCtrl {
  public:
    // Loads the two root glyphs.
    VividTree();

    // Dropped when the parent's background changes; the next paint copies it again.
    void DropBackground() { m_background.Reset(); }

    // Written directly by the main window.
    int m_backgroundMode = kTreeBackgroundParentCopy;
    COLORREF m_normalText = 0x000000;
    COLORREF m_highlightText = 0xFFFFFF;
    std::array<COLORREF, 4> m_frame{kDefaultFrame};  // inner and outer when expanded, then when collapsed
    COLORREF m_rootText1 = 0xFFFFFF;                 // an expanded root
    COLORREF m_rootText2 = 0xFFFFFF;                 // a collapsed root

    static constexpr std::array<COLORREF, 4> kDefaultFrame{0xA0643C, 0xB47850, 0x968C87, 0xAAA09B};

  private:
    // The rows' horizontal extent, shifted by the horizontal scroll position.
    struct Area {
        int x, width;
    };

    void OnPaint();
    // The expansion goes ahead; the parent is not told.
    LRESULT OnItemexpanding(NMHDR&) { return 0; }
    // The tree has no scroll bars, so the wheel moves its first visible row.
    Answer OnMouseWheel(WPARAM wParam, LPARAM);
    // Up and Down walk the same rows both ways, and Left on a top-level row keeps it open.
    Answer OnKeyDown(WPARAM key, LPARAM);
    void CheckCornersVisible(const CDC& dc, const RECT& client);
    void SnapshotParentBackground();
    Area DrawingArea(const RECT& client) const;
    void DrawItems(const CDC& dc, const Area& area) const;
    void DrawItemFrame(const CDC& dc, const RECT& row, COLORREF outer, COLORREF inner) const;
    static void DrawArrow(const CDC& dc, const RECT& row);

    CBitmap m_collapsed;
    CBitmap m_expanded;
    std::array<bool, 4> m_cornerSeen{};
    CBitmap m_background;
    int m_wheelRest = 0;  // wheel turns too small for a line yet
};

}  // namespace zelk
